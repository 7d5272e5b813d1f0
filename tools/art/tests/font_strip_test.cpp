// Glyph strips: every glyph inked, all on one baseline, and the number
// font's plus sign in the place of ';'.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "art_fixture.hpp"

namespace art::test {

namespace {

// The lowest row holding ink, ignoring the drop shadow's faint edge.
int ink_bottom(const Image& img) {
    for (int y = img.height() - 1; y >= 0; --y)
        for (int x = 0; x < img.width(); ++x)
            if (img.alpha_at(x, y) > 200) return y;
    return -1;
}

}  // namespace

TEST_F(AllSprites, EveryGlyphHasInkInsideItsCell) {
    for (const char* name : {"spr_number_font", "spr_text_font"}) {
        const SpriteArt* s = find_sprite(sprites(), name);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->glyphs.size(), s->images.size());
        for (size_t i = 0; i < s->glyphs.size(); ++i) {
            auto [l, r] = s->glyphs[i];
            EXPECT_LT(l, r) << name << " glyph " << i;
            EXPECT_GE(l, 0);
            EXPECT_LE(r, s->width);
            // nothing is cut off at the cell's edges
            const Image& img = s->images[i];
            for (int y = 0; y < img.height(); ++y) {
                EXPECT_EQ(img.alpha_at(0, y), 0) << name << " glyph " << i;
                EXPECT_EQ(img.alpha_at(img.width() - 1, y), 0) << name << " glyph " << i;
            }
        }
    }
}

TEST_F(AllSprites, LettersAndDigitsShareOneBaseline) {
    const SpriteArt* text = find_sprite(sprites(), "spr_text_font");
    ASSERT_NE(text, nullptr);
    const int base = ink_bottom(text->images['H' - '!']);
    for (char c : std::string("ABEHKLMNRXZabcdehkmnorsuvwxz0123456789"))
        EXPECT_NEAR(ink_bottom(text->images[c - '!']), base, 1) << c;
    const int descender = ink_bottom(text->images['g' - '!']);
    EXPECT_GT(descender, base + 3) << "descenders hang below the baseline";

    const SpriteArt* numbers = find_sprite(sprites(), "spr_number_font");
    ASSERT_NE(numbers, nullptr);
    const int digits = ink_bottom(numbers->images[0]);
    for (int d = 1; d < 10; ++d) EXPECT_NEAR(ink_bottom(numbers->images[d]), digits, 1) << d;
}

TEST_F(AllSprites, NumberFontShowsAPlusForTheSemicolon) {
    const SpriteArt* numbers = find_sprite(sprites(), "spr_number_font");
    const SpriteArt* text = find_sprite(sprites(), "spr_text_font");
    ASSERT_TRUE(numbers && text);
    // A plus is white where its bars cross, in the middle of its ink box; a
    // colon or a semicolon is not (it is empty there, or at small sizes the
    // dark outlines of its dot and its tail meet there).
    auto inked_at_middle = [](const Image& img) {
        int top = img.height(), bottom = 0, left = img.width(), right = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.alpha_at(x, y) > 200) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        cairo_surface_flush(img.surface());
        const unsigned char* px = cairo_image_surface_get_data(img.surface()) +
                                  (top + bottom) / 2 * cairo_image_surface_get_stride(img.surface()) +
                                  (left + right) / 2 * 4;
        std::uint32_t argb;
        std::memcpy(&argb, px, sizeof argb);
        const int a = (argb >> 24) & 0xff, r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
        return a > 200 && r > 200 && g > 200 && b > 200;
    };
    EXPECT_TRUE(inked_at_middle(numbers->images[';' - '0']));
    EXPECT_FALSE(inked_at_middle(numbers->images[':' - '0']));
    EXPECT_FALSE(inked_at_middle(text->images[';' - '!']));
}

}  // namespace art::test
