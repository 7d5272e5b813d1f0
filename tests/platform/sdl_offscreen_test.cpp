// The SDL canvas drawn offscreen and read back: where a blit lands, which way
// it turns and flips, and how colour and alpha tint it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "platform/sdl/offscreen_canvas.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

constexpr std::uint32_t red = 0xFF0000FF, green = 0x00FF00FF, blue = 0x0000FFFF, yellow = 0xFFFF00FF,
                        white = 0xFFFFFFFF, black = 0x000000FF;

// The atlas: at (0, 0) a 32 x 32 square of four 16 x 16 quarters (red top-left,
// green top-right, blue bottom-left, yellow bottom-right); at (32, 0) a white square.
class SdlOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        atlas_ = (dir_.path() / "atlas.png").string();
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(s);
        fill(s.get(), {0, 0, 16, 16}, red);
        fill(s.get(), {16, 0, 16, 16}, green);
        fill(s.get(), {0, 16, 16, 16}, blue);
        fill(s.get(), {16, 16, 16, 16}, yellow);
        fill(s.get(), {32, 0, 32, 32}, white);
        ASSERT_EQ(IMG_SavePNG(s.get(), atlas_.c_str()), 0) << IMG_GetError();
    }
    static void fill(SDL_Surface* s, SDL_Rect r, std::uint32_t rgba) {
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF));
    }
    // The quartered square drawn 64 x 64 at (100, 200), its pivot at its centre.
    static Blit quartered() {
        Blit b;
        b.src = {0, 0, 32, 32};
        b.dst_x = 100;
        b.dst_y = 200;
        b.dst_w = b.dst_h = 64;
        b.pivot_x = b.pivot_y = 32;
        return b;
    }
    void draw(const Blit& b) {
        canvas().begin_frame();
        canvas().blit(b);
        canvas().end_frame();
    }
    OffscreenCanvas& canvas() {
        if (!canvas_) canvas_ = std::make_unique<OffscreenCanvas>(atlas_);
        return *canvas_;
    }

    testing::TempDir dir_;
    std::string atlas_;
    std::unique_ptr<OffscreenCanvas> canvas_;
};

TEST_F(SdlOffscreen, BlitLandsScaledAtItsDestinationOnBlack) {
    draw(quartered());
    EXPECT_EQ(canvas().pixel(116, 216), red);
    EXPECT_EQ(canvas().pixel(148, 216), green);
    EXPECT_EQ(canvas().pixel(116, 248), blue);
    EXPECT_EQ(canvas().pixel(148, 248), yellow);
    EXPECT_EQ(canvas().pixel(99, 216), black);
    EXPECT_EQ(canvas().pixel(165, 248), black);
    EXPECT_EQ(canvas().pixel(0, 0), black);
    EXPECT_EQ(canvas().pixel(479, 853), black);
}

// Which colour ends up in each quarter of the destination.
struct TurnCase {
    const char* what;
    double angle;
    bool flip_x, flip_y;
    std::uint32_t top_left, top_right, bottom_left, bottom_right;
};

TEST_F(SdlOffscreen, AnglesTurnCounterClockwiseAndFlipsMirror) {
    const TurnCase cases[] = {
        {"as drawn", 0, false, false, red, green, blue, yellow},
        {"90 degrees counter-clockwise", 90, false, false, green, yellow, red, blue},
        {"-90 degrees is clockwise", -90, false, false, blue, red, yellow, green},
        {"half a turn", 180, false, false, yellow, blue, green, red},
        {"mirrored left to right", 0, true, false, green, red, yellow, blue},
        {"mirrored top to bottom", 0, false, true, blue, yellow, red, green},
        {"mirrored, then turned", 90, true, false, red, blue, green, yellow},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        Blit b = quartered();
        b.angle = c.angle;
        b.flip_x = c.flip_x;
        b.flip_y = c.flip_y;
        draw(b);
        EXPECT_EQ(canvas().pixel(116, 216), c.top_left);
        EXPECT_EQ(canvas().pixel(148, 216), c.top_right);
        EXPECT_EQ(canvas().pixel(116, 248), c.bottom_left);
        EXPECT_EQ(canvas().pixel(148, 248), c.bottom_right);
    }
}

TEST_F(SdlOffscreen, TurnsAboutThePivot) {
    // Pivot at the top-left corner: a quarter turn counter-clockwise swings
    // the square up above its old place.
    Blit b = quartered();
    b.pivot_x = b.pivot_y = 0;
    b.angle = 90;
    draw(b);
    EXPECT_EQ(canvas().pixel(116, 184), red);     // was the top-left quarter; now bottom-left of the turned square
    EXPECT_EQ(canvas().pixel(148, 152), yellow);  // the far corner, now top-right
    EXPECT_EQ(canvas().pixel(116, 216), black);   // where the square used to be
}

TEST_F(SdlOffscreen, UnscaledPictureLandsOnWholePixels) {
    // Between two pixels, filtering would smear its edge into the black.
    Blit b = quartered();
    b.dst_w = b.dst_h = 32;
    b.dst_x = 100.4;
    b.dst_y = 199.6;
    draw(b);
    EXPECT_EQ(canvas().pixel(99, 210), black);
    EXPECT_EQ(canvas().pixel(100, 200), red);
    EXPECT_EQ(canvas().pixel(131, 231), yellow);
    EXPECT_EQ(canvas().pixel(132, 231), black);
}

TEST_F(SdlOffscreen, ColourIsBlueGreenRedWithRedInTheLowByte) {
    struct Case {
        std::uint32_t colour;
        std::uint32_t pixel;
    };
    const Case cases[] = {{0x0000FF, red},    {0x00FF00, green}, {0xFF0000, blue},
                          {0x00FFFF, yellow}, {0xFFFFFF, white}, {0x000000, black}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.colour);
        Blit b = quartered();
        b.src = {32, 0, 32, 32};
        b.colour = c.colour;
        draw(b);
        EXPECT_EQ(canvas().pixel(132, 232), c.pixel);
    }
}

TEST_F(SdlOffscreen, AlphaBlendsOverWhatIsBeneath) {
    Blit b = quartered();
    b.src = {32, 0, 32, 32};
    b.alpha = 0.5;
    draw(b);
    std::uint32_t p = canvas().pixel(132, 232);
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 2);
    EXPECT_EQ(p & 0xFF, 0xFFu);  // the frame itself stays opaque
    b.alpha = 0;
    draw(b);
    EXPECT_EQ(canvas().pixel(132, 232), black);
}

TEST_F(SdlOffscreen, EachFrameStartsOnBlack) {
    draw(quartered());
    canvas().begin_frame();
    canvas().end_frame();
    EXPECT_EQ(canvas().pixel(116, 216), black);
}

TEST_F(SdlOffscreen, SavedPngIsTheWholeViewAsDrawn) {
    draw(quartered());
    std::string png = (dir_.path() / "shot.png").string();
    ASSERT_TRUE(canvas().save_png(png));
    SurfacePtr shot(IMG_Load(png.c_str()));
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 480);
    EXPECT_EQ(shot->h, 854);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[216 * rgba->pitch / 4 + 148], rgba->format, &r, &g, &b, &a);
    EXPECT_EQ((r << 16) | (g << 8) | b, 0x00FF00);
}

TEST_F(SdlOffscreen, SavingIntoAMissingFolderFails) {
    draw(quartered());
    EXPECT_FALSE(canvas().save_png((dir_.path() / "no" / "such" / "shot.png").string()));
}

TEST_F(SdlOffscreen, MissingAtlasIsAnError) {
    EXPECT_THROW(OffscreenCanvas((dir_.path() / "missing.png").string()), std::runtime_error);
}

}  // namespace
}  // namespace qv
