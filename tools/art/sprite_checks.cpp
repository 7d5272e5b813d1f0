/*
 * Walks the list once and stops at the first broken rule, so sprites after it stay unchecked until
 * that one is put right.
 */
#include "sprite_checks.hpp"

#include <set>
#include <stdexcept>

namespace art {

void check_sprites(const SpriteList& sprites) {
    std::set<std::string> names;
    for (const SpriteArt& s : sprites) {
        auto fail = [&](const std::string& why) { throw std::runtime_error("sprite " + s.name + ": " + why); };
        if (!names.insert(s.name).second) fail("drawn twice");
        if (s.images.empty()) fail("has no images");
        for (const Image& img : s.images)
            if (img.width() != s.width || img.height() != s.height) fail("has an image of the wrong size");
        const Box& b = s.bbox;
        // An all-zero box stands for no collision box; without this exception left >= right would
        // reject it.
        bool none = b.left == 0 && b.top == 0 && b.right == 0 && b.bottom == 0;
        if (!none && (b.left < 0 || b.top < 0 || b.right > s.width || b.bottom > s.height || b.left >= b.right ||
                      b.top >= b.bottom))
            fail("collision box lies outside the picture");
        if (!s.glyphs.empty() && s.glyphs.size() != s.images.size()) fail("glyph columns do not match its images");
        // Unlike a box, a column range may be empty: l == r passes.
        for (auto [l, r] : s.glyphs)
            if (l < 0 || r > s.width || l > r) fail("glyph columns lie outside the image");
    }
}

}  // namespace art
