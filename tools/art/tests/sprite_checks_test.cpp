// The pre-flight checks stop a broken sprite before it reaches the atlas.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "sprite_checks.hpp"

namespace art::test {

namespace {

// Feeds check_sprites small hand-made lists and expects a std::runtime_error that names the broken
// sprite. good_sprite gives the valid start: one 16 x 8 image whose box ends at right 16 and
// bottom 8, exactly on the edge, so one pixel more must fail. A case then spoils the list in a
// single way.
SpriteArt good_sprite(const std::string& name) {
    SpriteArt s;
    s.name = name;
    s.width = 16;
    s.height = 8;
    s.bbox = {2, 1, 16, 8};
    s.images.emplace_back(16, 8);
    return s;
}

}  // namespace

TEST(SpriteChecks, NameTheSpriteThatBreaksAContract) {
    struct Case {
        const char* fault;
        std::function<void(SpriteList&)> spoil;
    };
    const Case cases[] = {
        {"drawn twice", [](SpriteList& l) { l.push_back(good_sprite("spr_b")); }},
        {"no images", [](SpriteList& l) { l[1].images.clear(); }},
        {"wrong size", [](SpriteList& l) { l[1].images.emplace_back(8, 8); }},
        {"box too wide", [](SpriteList& l) { l[1].bbox.right = 17; }},
        {"box upside down",
         [](SpriteList& l) {
             l[1].bbox = {4, 6, 10, 2};
         }},
        {"glyph count",
         [](SpriteList& l) {
             // Two glyphs against the sprite's single image.
             l[1].glyphs = {{0, 4}, {1, 5}};
         }},
        {"glyph outside",
         [](SpriteList& l) {
             // One glyph for one image, so the count agrees and only the 20, beyond the 16-pixel
             // width, is left to object to.
             l[1].glyphs = {{3, 20}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SpriteList list;
        list.push_back(good_sprite("spr_a"));
        list.push_back(good_sprite("spr_b"));
        // Passing first proves that a later throw comes from the spoiling alone.
        EXPECT_NO_THROW(check_sprites(list));
        c.spoil(list);
        try {
            check_sprites(list);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("spr_b"), std::string::npos) << e.what();
        }
    }
}

TEST(SpriteChecks, AllZeroBoxMeansNoCollision) {
    SpriteList list;
    list.push_back(good_sprite("spr_deco"));
    // The box is emptied while the size stays 16 x 8, so zeros must be accepted as they are.
    list[0].bbox = {};
    EXPECT_NO_THROW(check_sprites(list));
}

}  // namespace art::test
