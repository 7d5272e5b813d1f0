// Pictures made at run time (downloaded banners) on the canvases: drawn from
// their own pixels, and a picture that is missing or malformed draws nothing.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "platform/headless/recording_canvas.hpp"
#include "platform/sdl/offscreen_canvas.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

// Draws pictures handed over as raw pixels through the offscreen canvas and reads single pixels
// back to see which source was used. The fixture writes a small all-white atlas, so white means
// the atlas was drawn, black means nothing was, and red or green means an added picture. A picture
// has to be added under its number before a blit names it, and number 0 stays with the atlas. The
// last test uses the recording canvas, which is asked only for the sizes it kept.
constexpr std::uint32_t black = 0x000000FF, white = 0xFFFFFFFF;

// A 2 x 1 picture: red on the left, green on the right (memory order R, G, B, A).
PictureData red_green() { return {2, 1, {0xFF0000FFu, 0xFF00FF00u}}; }

Blit whole(int picture, int w, int h) {
    Blit b;
    b.src = {0, 0, w, h};
    b.dst_x = 100;
    b.dst_y = 100;
    // Each source pixel becomes a 20 x 20 block, so a 2 x 1 picture covers x 100 to 139: x 105
    // samples its left pixel and x 135 its right one.
    b.dst_w = w * 20;
    b.dst_h = h * 20;
    b.picture = picture;
    return b;
}

class SdlPictures : public ::testing::Test {
protected:
    void SetUp() override {
        std::string atlas = (dir_.path() / "atlas.png").string();
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        // The atlas must be on disk before the canvas is built from its path.
        ASSERT_EQ(IMG_SavePNG(s.get(), atlas.c_str()), 0);
        canvas_ = std::make_unique<OffscreenCanvas>(atlas);
    }
    void draw(const Blit& b) {
        canvas_->begin_frame();
        canvas_->blit(b);
        canvas_->end_frame();
    }
    // Declared before the canvas, so the canvas is destroyed first and the directory is removed
    // after it.
    testing::TempDir dir_;
    std::unique_ptr<OffscreenCanvas> canvas_;
};

TEST_F(SdlPictures, BlitsDrawFromTheirPicture) {
    canvas_->add_picture(1, red_green());
    canvas_->add_picture(2, {1, 1, {0x80FFFFFFu}});  // white at half opacity
    draw(whole(1, 2, 1));
    EXPECT_EQ(canvas_->pixel(105, 110), 0xFF0000FFu);
    // pixel() has red in the top byte, unlike the picture's own words: green goes in as 0xFF00FF00
    // and comes out as 0x00FF00FF.
    EXPECT_EQ(canvas_->pixel(135, 110), 0x00FF00FFu);
    EXPECT_EQ(canvas_->pixel(95, 110), black);
    draw(whole(2, 1, 1));
    // This spot was red in the frame before, so a red byte near 128 also shows that the earlier
    // frame is not left underneath.
    std::uint32_t half = canvas_->pixel(110, 110);
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2) << "blended over the black view";
    draw(whole(0, 8, 8));
    EXPECT_EQ(canvas_->pixel(110, 110), white) << "picture 0 is still the atlas";
}

TEST_F(SdlPictures, MissingOrMalformedPicturesDrawNothing) {
    const std::pair<const char*, PictureData> malformed[] = {
        {"no pixels", {0, 0, {}}},
        {"fewer pixels than its size", {2, 2, {0xFF0000FFu}}},
        {"a negative size", {-1, 1, {0xFF0000FFu}}},
    };
    int number = 10;
    for (const auto& [name, pixels] : malformed) {
        SCOPED_TRACE(name);
        canvas_->add_picture(number, pixels);
        draw(whole(number, 1, 1));
        // Falling back to the white atlas would fail here too.
        EXPECT_EQ(canvas_->pixel(110, 110), black);
        ++number;
    }
    canvas_->add_picture(0, red_green());  // 0 names the atlas, never a picture
    draw(whole(0, 8, 8));
    EXPECT_EQ(canvas_->pixel(110, 110), white);
    draw(whole(99, 2, 1));
    EXPECT_EQ(canvas_->pixel(105, 110), black) << "a picture never added";
}

TEST(RecordingCanvasPictures, KeepsEachPicturesSize) {
    RecordingCanvas canvas;
    canvas.add_picture(1, {400, 520, std::vector<std::uint32_t>(400 * 520)});
    canvas.add_picture(2, red_green());
    ASSERT_EQ(canvas.pictures().size(), 2u);
    EXPECT_EQ(canvas.pictures().at(1).width, 400);
    EXPECT_EQ(canvas.pictures().at(1).height, 520);
    EXPECT_EQ(canvas.pictures().at(2).width, 2);
}

}  // namespace
}  // namespace qv
