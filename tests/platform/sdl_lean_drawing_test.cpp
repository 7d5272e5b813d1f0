// Every screen drawn by the window's canvas, frame by frame, against the
// plainest drawing SDL offers: the view cleared and every blit of the frame
// copied whole with SDL_RenderCopyExF from its atlas region, blended and
// scaled by SDL on every frame. The canvas's own means (a frame drawn only
// where it changed, pictures scaled once and kept, ink boxes, opaque copies)
// must leave the same pixels, in the window's XRGB byte order, on every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "../../bench/screen_world.hpp"
#include "../support/play_room_run.hpp"
#include "engine/sprites.hpp"
#include "platform/sdl/packed_atlas.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/view_fit.hpp"

namespace qv {
namespace {

using Kind = ScriptedInput::Entry::Kind;

const std::string atlas_png = std::string(QUORVEX_ASSET_DIR) + "/atlas.png";

SurfacePtr view_surface() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, view_width, view_height, 32, SDL_PIXELFORMAT_XRGB8888));
    SDL_FillRect(s.get(), nullptr, 0xFF00FF);  // never what a frame leaves
    return s;
}

// Draws a frame's blits with nothing but SDL: one texture per atlas region.
class PlainDrawing {
public:
    PlainDrawing() : atlas_(*PackedAtlas::open(std::string(QUORVEX_ASSET_DIR) + "/atlas.pack")) {}

    void draw(const std::vector<Blit>& blits) {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        for (const Blit& b : blits) {
            if (b.picture != 0) continue;  // the screens here download no pictures
            auto [texture, region] = region_of(b.src);
            if (!texture) continue;
            SDL_Rect src{b.src.x - region.x, b.src.y - region.y, b.src.w, b.src.h};
            SDL_FRect dst{static_cast<float>(b.dst_x), static_cast<float>(b.dst_y), static_cast<float>(b.dst_w),
                          static_cast<float>(b.dst_h)};
            // The game's rule: a picture drawn unturned at its own size lands on whole pixels.
            if (b.angle == 0 && b.dst_w == b.src.w && b.dst_h == b.src.h)
                dst.x = std::round(dst.x), dst.y = std::round(dst.y);
            SDL_SetTextureColorMod(texture, b.colour & 0xFF, (b.colour >> 8) & 0xFF, (b.colour >> 16) & 0xFF);
            SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(b.alpha * 255)));
            SDL_FPoint centre{static_cast<float>(b.pivot_x), static_cast<float>(b.pivot_y)};
            auto flip = static_cast<SDL_RendererFlip>((b.flip_x ? SDL_FLIP_HORIZONTAL : 0) |
                                                      (b.flip_y ? SDL_FLIP_VERTICAL : 0));
            SDL_RenderCopyExF(renderer_.get(), texture, &src, &dst, -b.angle, &centre, flip);
        }
        SDL_RenderFlush(renderer_.get());
    }
    const SDL_Surface* pixels() const { return surface_.get(); }

private:
    std::pair<SDL_Texture*, SDL_Rect> region_of(const RectI& r) {
        for (std::size_t i = 0; i < atlas_.regions().size(); ++i) {
            const SDL_Rect& g = atlas_.regions()[i];
            if (r.x < g.x || r.y < g.y || r.x + r.w > g.x + g.w || r.y + r.h > g.y + g.h) continue;
            TexturePtr& t = textures_[i];
            if (!t) {
                t.reset(SDL_CreateTexture(renderer_.get(), packed_atlas_format, SDL_TEXTUREACCESS_STATIC, g.w, g.h));
                std::vector<Uint8> px(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h) * 4);
                EXPECT_TRUE(atlas_.decode_region(i, px.data(), g.w * 4));
                SDL_UpdateTexture(t.get(), nullptr, px.data(), g.w * 4);
                SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
            }
            return {t.get(), g};
        }
        return {nullptr, {}};
    }

    PackedAtlas atlas_;
    SurfacePtr surface_ = view_surface();
    RendererPtr renderer_{SDL_CreateSoftwareRenderer(surface_.get())};
    std::map<std::size_t, TexturePtr> textures_;
};

// The canvas under test, on a window-like XRGB surface, beside the recorder
// that hands each frame's blits to the plain drawing.
class BothCanvases : public Canvas {
public:
    void begin_frame() override {
        recorded_.begin_frame();
        lean_->begin_frame();
    }
    void blit(const Blit& b) override {
        recorded_.blit(b);
        lean_->blit(b);
    }
    void end_frame() override {
        recorded_.end_frame();
        lean_->end_frame();
        plain_.draw(recorded_.blits());
    }
    void room_started() override { lean_->room_started(); }

    // View pixels whose colour differs between the two.
    int differing() const {
        const SDL_Surface* a = surface_.get();
        const SDL_Surface* b = plain_.pixels();
        int n = 0;
        for (int y = 0; y < view_height; ++y) {
            const auto* ra = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
            const auto* rb = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
            for (int x = 0; x < view_width; ++x) n += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
        }
        return n;
    }
    std::size_t blits() const { return recorded_.blits().size(); }

private:
    SurfacePtr surface_ = view_surface();
    RendererPtr renderer_{SDL_CreateSoftwareRenderer(surface_.get())};
    std::unique_ptr<SdlCanvas> lean_ = std::make_unique<SdlCanvas>(renderer_.get(), atlas_png, surface_.get());
    RecordingCanvas recorded_;
    PlainDrawing plain_;
};

struct ScreenCase {
    const char* room;
    int frames;
    // What the player does meanwhile: drags that scroll a list, taps that open a menu.
    std::vector<std::pair<long, ScriptedInput::Entry>> input;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.room; }

std::vector<std::pair<long, ScriptedInput::Entry>> drag_list() {
    return {{40, {Kind::press, 240, 600}}, {45, {Kind::move, 240, 450}},  {50, {Kind::move, 240, 300}},
            {52, {Kind::release}},         {90, {Kind::press, 240, 300}}, {96, {Kind::move, 240, 520}},
            {98, {Kind::release}}};
}

class LeanDrawing : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LeanDrawing, EveryFrameMatchesThePlainDrawingToThePixel) {
    const ScreenCase& c = GetParam();
    ScreenWorld world(c.room);  // its recording canvas is swapped for the pair below before the first frame
    BothCanvases both;
    for (const auto& [frame, entry] : c.input) world.input.add(frame, entry);
    world.engine->set_canvas(&both);
    for (int frame = 0; frame < c.frames; ++frame) {
        world.engine->run_frame();
        const int d = both.differing();
        EXPECT_EQ(d, 0) << c.room << " frame " << frame << " (" << both.blits() << " blits)";
        if (d != 0) break;  // one frame's report says it all
    }
}

// A picture the renderer draws (faded, so not the canvas's own copy) under a
// coin that moves a little each frame: each frame draws again only around the
// coin, and the faded picture must be drawn there alone, not over the rest of
// it a second time.
TEST(LeanDrawingOfAFadedPicture, ItIsDrawnAgainOnlyInThePartThatChanged) {
    const SpriteSet sprites = SpriteSet::load_manifest(std::string(QUORVEX_ASSET_DIR) + "/manifest.json");
    const auto frame_of = [&sprites](const char* name) {
        const Sprite& s = sprites.get(sprites.find(name));
        return RectI{s.frames[0].x, s.frames[0].y, s.frames[0].w, s.frames[0].h};
    };
    const auto at = [](RectI src, double x, double y, double alpha = 1) {
        Blit b;
        b.src = src;
        b.dst_x = x, b.dst_y = y, b.dst_w = src.w, b.dst_h = src.h;
        b.alpha = alpha;
        return b;
    };
    BothCanvases both;
    for (int frame = 0; frame < 6; ++frame) {
        both.begin_frame();
        both.blit(at(frame_of("spr_background_1_1"), 0, 0));
        both.blit(at(frame_of("spr_hud_backing"), 20, 100, 0.5));
        both.blit(at(frame_of("spr_coin_normal"), 60 + 3 * frame, 120));
        both.end_frame();
        ASSERT_EQ(both.differing(), 0) << "frame " << frame;
    }
}

// A run climbed by the automatic player: the view scrolls on most frames,
// platforms and pickups come into it and leave it, the score's digits change.
TEST(LeanDrawingOfAClimb, EveryFrameMatchesThePlainDrawingToThePixel) {
    test::PlayRoomRun run(load_game_content(QUORVEX_ASSET_DIR), "game_world1", 7);
    BothCanvases both;
    run.engine().set_canvas(&both);
    const double view_from = run.engine().view().y;
    std::size_t fewest = SIZE_MAX, most = 0;
    for (int frame = 0; frame < 900 && run.frame(); ++frame) {
        fewest = std::min(fewest, both.blits()), most = std::max(most, both.blits());
        const int d = both.differing();
        ASSERT_EQ(d, 0) << "frame " << frame << " (" << both.blits() << " blits)";
    }
    EXPECT_LT(run.engine().view().y, view_from - view_height) << "the run climbed less than a view";
    EXPECT_GT(most, fewest) << "no sprite came into the view or left it";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LeanDrawing,
    ::testing::Values(ScreenCase{"start_screen", 120, {{80, {Kind::tap, 60, 640}}, {100, {Kind::tap, 200, 700}}}},
                      ScreenCase{"main_screen", 150, {{30, {Kind::tap, 240, 700}}, {90, {Kind::tap, 240, 430}}}},
                      ScreenCase{"shop_characters_screen", 120, drag_list()},
                      ScreenCase{"shop_items_screen", 120, drag_list()},
                      ScreenCase{"more_items_screen", 120, drag_list()},
                      ScreenCase{"highscore_screen", 120, drag_list()}, ScreenCase{"gameover_score_screen", 120, {}},
                      ScreenCase{"game_world1", 150, {{10, {Kind::down, 39}}, {70, {Kind::up, 39}}}}),
    [](const auto& info) { return std::string(info.param.room); });

}  // namespace
}  // namespace qv
