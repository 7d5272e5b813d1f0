// The canvas's own blend against SDL's blit of the same pixels: it stands in
// for SDL's only where it leaves exactly what SDL would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/pixel_blend.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace qv {
namespace {

Uint32& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// SDL's blend of `src` over a copy of `dst`, and ours over another in strips
// `strip` pixels wide, compared in their colour bytes; the number of pixels that differ.
int differing_from_sdl(SDL_Surface* src, SDL_Surface* dst, const SDL_Rect& from, int to_x, int to_y,
                       int strip = 1 << 30) {
    SurfacePtr ours(SDL_ConvertSurface(dst, dst->format, 0));
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect cut = from, onto{to_x, to_y, 0, 0};
    EXPECT_EQ(SDL_BlitSurface(src, &cut, dst, &onto), 0);
    for (int x = 0; x < from.w; x += strip)
        blend_pixels(static_cast<const Uint8*>(src->pixels) + from.y * src->pitch + (from.x + x) * 4, src->pitch,
                     {static_cast<Uint8*>(ours->pixels) + to_y * ours->pitch + (to_x + x) * 4, ours->pitch},
                     std::min(strip, from.w - x), from.h);
    int n = 0;
    for (int y = 0; y < dst->h; ++y)
        for (int x = 0; x < dst->w; ++x) n += (at(dst, x, y) & 0xFFFFFF) != (at(ours.get(), x, y) & 0xFFFFFF);
    return n;
}

TEST(PixelBlend, EveryAlphaOverEveryColourOnEveryBackgroundIsSdls) {
    // One pixel per (alpha, source byte, background byte): red takes them as
    // they are, green reversed, blue scrambled.
    constexpr int side = 4096;
    SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_XRGB8888));
    ASSERT_TRUE(src && dst);
    for (Uint32 i = 0; i < Uint32{side} * side; ++i) {
        const Uint32 a = i >> 16, s = (i >> 8) & 0xFF, d = i & 0xFF;
        at(src.get(), static_cast<int>(i % side), static_cast<int>(i / side)) =
            a << 24 | s << 16 | (255 - s) << 8 | ((s * 167 + 13) & 0xFF);
        at(dst.get(), static_cast<int>(i % side), static_cast<int>(i / side)) =
            d << 16 | (255 - d) << 8 | ((d * 89 + 41) & 0xFF);
    }
    // Whole rows take the wide paths; strips of three, the one-pixel path.
    for (int strip : {side, 3}) {
        SurfacePtr background(SDL_ConvertSurface(dst.get(), dst->format, 0));
        EXPECT_EQ(differing_from_sdl(src.get(), background.get(), {0, 0, side, side}, 0, 0, strip), 0)
            << "strips " << strip << " wide";
    }
}

TEST(PixelBlend, EveryWidthAndPlaceIsSdls) {
    // Widths around the four pixels taken at once, from and to odd places.
    SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, 40, 6, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(src);
    Uint32 seed = 7;
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x) at(src.get(), x, y) = seed = seed * 1103515245 + 12345;
    for (int w = 1; w <= 13; ++w)
        for (int from_x : {0, 1, 3}) {
            SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, 24, 8, 32, SDL_PIXELFORMAT_XRGB8888));
            SDL_FillRect(dst.get(), nullptr, 0x336699);
            EXPECT_EQ(differing_from_sdl(src.get(), dst.get(), {from_x, 1, w, 5}, 5, 2), 0)
                << "width " << w << " from x " << from_x;
        }
}

TEST(PixelBlend, StandsInForSdlOnlyOnTheSameColourLayout) {
    struct Case {
        Uint32 format;
        bool matches;
    };
    for (const Case& c : {Case{SDL_PIXELFORMAT_XRGB8888, true}, Case{SDL_PIXELFORMAT_ARGB8888, true},
                          Case{SDL_PIXELFORMAT_XBGR8888, false}, Case{SDL_PIXELFORMAT_RGBA8888, false},
                          Case{SDL_PIXELFORMAT_RGB565, false}, Case{SDL_PIXELFORMAT_RGB24, false}})
        EXPECT_EQ(blend_matches_sdl(c.format), c.matches) << SDL_GetPixelFormatName(c.format);
}

}  // namespace
}  // namespace qv
