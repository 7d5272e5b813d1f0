#pragma once
// Builds every sprite once for the tests that inspect the finished art.
#include <gtest/gtest.h>

#include <memory>
#include <string>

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

class AllSprites : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sprites_ = std::make_unique<SpriteList>(build_all_sprites(ART_TEST_FONT)); }
    static void TearDownTestSuite() { sprites_.reset(); }
    static const SpriteList& sprites() { return *sprites_; }

private:
    inline static std::unique_ptr<SpriteList> sprites_;
};

}  // namespace art::test
