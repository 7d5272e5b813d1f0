#pragma once
// Builds every sprite once for the tests that inspect the finished art.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "builders.hpp"
#include "font_face.hpp"

namespace art::test {

inline SpriteList build_all_sprites(const std::string& font_path) {
    FontFace face(font_path);
    return draw_all_sprites(face, face);
}

inline const SpriteArt* find_sprite(const SpriteList& sprites, const std::string& name) {
    for (const SpriteArt& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

// What the game relies on of one sprite: size, origin, collision box, images.
struct Contract {
    std::string name;
    int w, h, ox, oy;
    Box bbox;
    int images;
};

// Checks every sprite the table names against what was drawn.
inline void expect_contracts(const SpriteList& sprites, const std::vector<Contract>& table) {
    for (const Contract& c : table) {
        SCOPED_TRACE(c.name);
        const SpriteArt* s = find_sprite(sprites, c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, c.w);
        EXPECT_EQ(s->height, c.h);
        EXPECT_EQ(s->origin_x, c.ox);
        EXPECT_EQ(s->origin_y, c.oy);
        EXPECT_EQ(s->bbox.left, c.bbox.left);
        EXPECT_EQ(s->bbox.top, c.bbox.top);
        EXPECT_EQ(s->bbox.right, c.bbox.right);
        EXPECT_EQ(s->bbox.bottom, c.bbox.bottom);
        EXPECT_EQ(static_cast<int>(s->images.size()), c.images);
    }
}

class AllSprites : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sprites_ = std::make_unique<SpriteList>(build_all_sprites(ART_TEST_FONT)); }
    static void TearDownTestSuite() { sprites_.reset(); }
    static const SpriteList& sprites() { return *sprites_; }

private:
    inline static std::unique_ptr<SpriteList> sprites_;
};

}  // namespace art::test
