// The SDL canvas on software outputs of several sizes, in the window's XRGB
// byte order: where the view lands and at what scale, that the bars and
// whatever the frame does not paint are cleared while a covering picture
// is not painted twice, and what F12's capture holds. Each case runs with
// the atlas from its PNG and from its packed copy.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <tuple>

#include "platform/sdl/packed_atlas.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/view_fit.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

constexpr Uint32 green = 0x00C000, red = 0xFF0000, black = 0x000000, stale = 0xFFFFFF;

// The atlas: a 480 x 854 opaque green backdrop at (0, 0), a 32 x 32 opaque red square at (480, 0).
void make_atlas(const std::filesystem::path& png, bool packed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 512, 854, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect backdrop{0, 0, 480, 854}, square{480, 0, 32, 32};
    SDL_FillRect(s.get(), &backdrop, SDL_MapRGBA(s->format, 0, 0xC0, 0, 255));
    SDL_FillRect(s.get(), &square, SDL_MapRGBA(s->format, 0xFF, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s.get(), png.c_str()), 0);
    if (packed) {
        ASSERT_TRUE(write_packed_atlas(png.parent_path() / "atlas.pack", s.get(), {backdrop, square}));
    }
}

struct Output {
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<SdlCanvas> canvas;
    Uint32 at(int x, int y) const {
        Uint32 p;
        std::memcpy(&p, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        return p & 0xFFFFFF;
    }
    void frame(bool backdrop, bool square) {
        canvas->begin_frame();
        Blit b;
        if (backdrop) {
            b.src = {0, 0, 480, 854};
            b.dst_w = 480, b.dst_h = 854;
            canvas->blit(b);
        }
        if (square) {
            b.src = {480, 0, 32, 32};
            b.dst_x = 100, b.dst_y = 200, b.dst_w = 32, b.dst_h = 32;
            canvas->blit(b);
        }
        canvas->end_frame();
    }
};

Output make_output(int w, int h, const std::string& atlas) {
    Output o;
    o.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888));
    SDL_FillRect(o.surface.get(), nullptr, stale);
    o.renderer.reset(SDL_CreateSoftwareRenderer(o.surface.get()));
    o.canvas = std::make_unique<SdlCanvas>(o.renderer.get(), atlas, o.surface.get());
    return o;
}

struct SizeCase {
    int w, h;
    int view_x, view_y, scale_times_2;  // where view pixel (0, 0) lands, and twice the scale
};

class SdlCanvasOutput : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        atlas_ = dir_.path() / "atlas.png";
        make_atlas(atlas_, GetParam());
    }
    qv::testing::TempDir dir_;
    std::filesystem::path atlas_;
};

TEST_P(SdlCanvasOutput, TheViewSitsAtItsScaleWithClearedBars) {
    const SizeCase cases[] = {
        {480, 854, 0, 0, 2},     // 1:1, drawn straight onto the output
        {580, 854, 50, 0, 2},    // 1:1 with bars at the sides
        {480, 1000, 0, 73, 2},   // 1:1 with bars above and below
        {960, 1708, 0, 0, 4},    // a whole scale of 2
        {1060, 1708, 50, 0, 4},  // 2 with bars
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        Output o = make_output(c.w, c.h, atlas_.string());
        o.frame(true, true);
        auto view = [&](int vx, int vy) {
            return o.at(c.view_x + vx * c.scale_times_2 / 2, c.view_y + vy * c.scale_times_2 / 2);
        };
        EXPECT_EQ(view(0, 0), green);
        EXPECT_EQ(view(479, 853), green);
        EXPECT_EQ(view(100, 200), red);
        EXPECT_EQ(view(131, 231), red);
        EXPECT_EQ(view(132, 232), green);
        if (c.view_x > 0) {
            EXPECT_EQ(o.at(0, c.h / 2), black) << "left bar";
            EXPECT_EQ(o.at(c.w - 1, c.h / 2), black) << "right bar";
        }
        if (c.view_y > 0) {
            EXPECT_EQ(o.at(c.w / 2, 0), black) << "top bar";
            EXPECT_EQ(o.at(c.w / 2, c.h - 1), black) << "bottom bar";
        }
    }
}

TEST_P(SdlCanvasOutput, WhatTheFrameDoesNotPaintIsCleared) {
    for (int w : {480, 960}) {
        SCOPED_TRACE(w);
        Output o = make_output(w, w * 854 / 480, atlas_.string());
        const int s = w / 480;
        o.frame(true, true);
        o.frame(false, true);  // no backdrop: the rest of the view must not keep the last frame
        EXPECT_EQ(o.at(0, 0), black);
        EXPECT_EQ(o.at(100 * s, 200 * s), red);
        o.frame(false, false);  // nothing drawn at all
        EXPECT_EQ(o.at(100 * s, 200 * s), black);
    }
}

TEST_P(SdlCanvasOutput, AnOpaquePictureDrawnHalfSeeThroughBlendsWithWhatIsBelow) {
    Output o = make_output(480, 854, atlas_.string());
    o.canvas->begin_frame();
    Blit b;
    b.src = {0, 0, 480, 854};
    b.dst_w = 480, b.dst_h = 854;
    b.alpha = 0.5;
    o.canvas->blit(b);  // over the cleared view
    o.canvas->end_frame();
    Uint32 p = o.at(240, 400);
    EXPECT_EQ(p & 0xFF00FF, 0u);
    EXPECT_NEAR(static_cast<int>(p >> 8 & 0xFF), 0x60, 2) << "half the green over black";
}

TEST_P(SdlCanvasOutput, AScaleThatIsNotWholeIsSmoothedAndTheCaptureIsTheViewAt1To1) {
    Output o = make_output(700, 939, atlas_.string());  // 1.1
    o.frame(true, true);
    // Smoothing mixes the square's left edge with the green beside it.
    ViewFit fit = fit_view(700, 939);
    const int edge = static_cast<int>(fit.offset_x + 100 * fit.scale),
              row = static_cast<int>(fit.offset_y + 216 * fit.scale);
    EXPECT_EQ(o.at(edge + 5, row), red);
    EXPECT_EQ(o.at(edge - 5, row), green);
    bool mixed = false;
    for (int x = edge - 2; x <= edge + 2; ++x) {
        Uint32 p = o.at(x, row);
        if (p != red && p != green) mixed = true;
    }
    EXPECT_TRUE(mixed) << "a filtered edge";
    o.canvas->capture_next_frame();
    o.frame(true, true);
    SurfacePtr shot = o.canvas->take_capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 480);
    EXPECT_EQ(shot->h, 854);
    auto rgb = [&](int x, int y) {
        const Uint8* p = static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * 3;
        return Uint32{p[0]} << 16 | Uint32{p[1]} << 8 | p[2];
    };
    EXPECT_EQ(rgb(0, 0), green);
    EXPECT_EQ(rgb(100, 200), red);
    EXPECT_FALSE(o.canvas->take_capture()) << "taken once";
}

// A large, mostly clear picture: the packed atlas draws it box by box where
// it has ink, the PNG's one page draws it whole; the output must not tell.
TEST(SdlCanvasSparsePicture, DrawnWhereItHasInkItLeavesWhatDrawingItWholeLeaves) {
    qv::testing::TempDir dir;
    const SDL_Rect sparse{0, 0, 300, 300};
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (SDL_Rect dot :
         {SDL_Rect{10, 10, 5, 5}, SDL_Rect{150, 40, 30, 8}, SDL_Rect{290, 290, 10, 10}, SDL_Rect{60, 200, 3, 60}})
        SDL_FillRect(s.get(), &dot, SDL_MapRGBA(s->format, 0xFF, 0x80, 0x20, 200));
    const auto png = dir.path() / "atlas.png";
    ASSERT_EQ(IMG_SavePNG(s.get(), png.c_str()), 0);
    const auto packed_dir = dir.path() / "packed";
    std::filesystem::create_directories(packed_dir);
    ASSERT_EQ(IMG_SavePNG(s.get(), (packed_dir / "atlas.png").c_str()), 0);
    ASSERT_TRUE(write_packed_atlas(packed_dir / "atlas.pack", s.get(), {sparse}));

    auto draw = [&](const std::filesystem::path& atlas) {
        Output o = make_output(480, 854, atlas.string());
        o.canvas->begin_frame();
        Blit b;
        b.src = {0, 0, 300, 300};
        b.dst_w = 300, b.dst_h = 300;
        for (auto [x, y, alpha] :
             {std::tuple{-40.0, 30.0, 1.0}, std::tuple{250.0, 700.0, 1.0}, std::tuple{90.0, 333.0, 0.5}}) {
            b.dst_x = x, b.dst_y = y, b.alpha = alpha;
            b.colour = alpha < 1 ? 0x40FF40 : 0xFFFFFF;
            o.canvas->blit(b);
        }
        b.src = {140, 30, 60, 30};  // a part of it
        b.dst_x = 300, b.dst_y = 10, b.dst_w = 60, b.dst_h = 30, b.alpha = 1, b.colour = 0xFFFFFF;
        o.canvas->blit(b);
        o.canvas->end_frame();
        return o;
    };
    Output whole = draw(png), boxed = draw(packed_dir / "atlas.png");
    int differing = 0, inked = 0;
    for (int y = 0; y < 854; ++y)
        for (int x = 0; x < 480; ++x) {
            differing += whole.at(x, y) != boxed.at(x, y);
            inked += whole.at(x, y) != black;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 1000) << "the dots were drawn";
}

INSTANTIATE_TEST_SUITE_P(Atlas, SdlCanvasOutput, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "packed" : "png"; });

}  // namespace
}  // namespace qv
