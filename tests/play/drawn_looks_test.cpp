// What the run draws, read from the recording canvas: which sprite, which
// image, where and in which order, for the fruit's looks, the HUD and the
// backdrops; and the fruit's look counter and wrap edges.
#include <gtest/gtest.h>

#include "core/fruits.hpp"
#include "core/skins.hpp"
#include "play/globals_ingame.hpp"
#include "play/run_objects_support.hpp"

namespace qv::test {
namespace {

// Names of the sprites of the last frame's blits, in drawing order.
std::vector<std::string> drawn_sprites(GameWorld& w) {
    std::vector<std::string> out;
    const SpriteSet& sprites = w.engine().sprites();
    for (const Blit& b : w.canvas.blits()) {
        for (size_t s = 0; s < sprites.size(); ++s) {
            const Sprite& spr = sprites.get(static_cast<SpriteId>(s));
            if (image_of_blit(w, b, spr.name) >= 0) {
                out.push_back(spr.name);
                break;
            }
        }
    }
    return out;
}

// Where in the drawing order a sprite first appears; -1 when it was not drawn.
long order_of(const std::vector<std::string>& drawn, const std::string& name) {
    auto it = std::find(drawn.begin(), drawn.end(), name);
    return it == drawn.end() ? -1 : it - drawn.begin();
}

// A fruit high in the air, far from anything, so nothing but gravity moves it.
RoomDef airborne_room() { return play_room({{"obj_globals_ingame", 0, 0}, {"o_char", 240, 10000}}); }

TEST(DrawnLooks, TheFruitShowsTheLookOfItsState) {
    struct Case {
        const char* name;
        double jump_sprite, happy_face;
        std::vector<std::string> looks;  // the fruit's blits, in order
    };
    const FruitArt& apple = fruit_art[0];
    const Case cases[] = {
        {"resting look", 0, 0, {apple.normal}},
        {"jump look", 1, 0, {apple.jump}},
        {"happy face over the resting look", 0, 1, {apple.normal, apple.happy}},
        {"happy face over the jump look", 1, 1, {apple.jump, apple.happy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w(airborne_room());  // a new profile: the apple
        OChar& f = w.fruit();
        f.jump_sprite = c.jump_sprite;
        f.happy_face = c.happy_face;
        f.sprite_time = 100;  // the looks stay for the frame drawn
        w.run();
        std::vector<std::string> looks;
        for (const std::string& s : drawn_sprites(w))
            if (s == apple.normal || s == apple.jump || s == apple.happy) looks.push_back(s);
        EXPECT_EQ(looks, c.looks);
        // Drawn where the fruit is, at its animation image.
        std::vector<Blit> body = blits_of(w, c.looks[0]);
        ASSERT_EQ(body.size(), 1u);
        const Sprite& s = w.engine().sprites().get(w.engine().sprite(c.looks[0]));
        EXPECT_DOUBLE_EQ(body[0].dst_x, f.x - s.origin_x - w.engine().view().x);
        EXPECT_DOUBLE_EQ(body[0].dst_y, f.y - s.origin_y - w.engine().view().y);
        EXPECT_EQ(image_of_blit(w, body[0], c.looks[0]), static_cast<int>(f.image_index) % s.image_count());
    }
}

TEST(DrawnLooks, EachChosenFruitDrawsItsOwnBody) {
    // The chosen fruit comes from the selection flags every frame.
    const std::array<double GameGlobals::*, 7> chosen{
        &GameGlobals::apple_character_select,      &GameGlobals::lemon_character_select,
        &GameGlobals::strawberry_character_select, &GameGlobals::pear_character_select,
        &GameGlobals::peach_character_select,      &GameGlobals::orange_character_select,
        &GameGlobals::watermelon_character_select};
    for (int skin = 1; skin <= static_cast<int>(fruit_art.size()); ++skin) {
        GameWorld w(airborne_room());
        for (auto flag : chosen) w.globals().*flag = 0;
        w.globals().*chosen[static_cast<size_t>(skin - 1)] = 1;
        w.run();
        EXPECT_EQ(blits_of(w, fruit_art[static_cast<size_t>(skin - 1)].normal).size(), 1u) << "skin " << skin;
    }
}

// The jump state and the happy face share one countdown. Each case starts as
// the frame that set the looks leaves them: a bounce in the step has already
// counted once, a pickup in the collisions has not.
TEST(DrawnLooks, TheLookCounterIsSharedByTheJumpAndTheHappyFace) {
    struct Case {
        const char* name;
        double jump_sprite, happy_face, sprite_time;
        int jump_drawn, happy_drawn;  // frames drawn with each look, the setting frame included
    };
    const Case cases[] = {
        {"a bounce alone", 1, 0, 5, 5, 0},
        {"a pickup alone", 0, 1, 6, 0, 6},
        {"a bounce and a pickup in one frame", 1, 1, 5, 3, 8},
    };
    const FruitArt& apple = fruit_art[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w(airborne_room());
        OChar& f = w.fruit();
        f.jump_sprite = c.jump_sprite;
        f.happy_face = c.happy_face;
        f.sprite_time = c.sprite_time;
        int jump_drawn = c.jump_sprite == 1, happy_drawn = c.happy_face == 1;
        for (int i = 0; i < 20; ++i) {
            w.run();
            jump_drawn += !blits_of(w, apple.jump).empty();
            happy_drawn += !blits_of(w, apple.happy).empty();
        }
        EXPECT_EQ(jump_drawn, c.jump_drawn);
        EXPECT_EQ(happy_drawn, c.happy_drawn);
        EXPECT_EQ(w.fruit().sprite_time, 6);
    }
}

TEST(DrawnLooks, TheFruitWrapsOnlyBeyondTheLimits) {
    struct Case {
        double x, after;
    };
    for (Case c : {Case{520, 520}, Case{520.5, -38}, Case{-40, -40}, Case{-40.5, 518}, Case{240, 240}}) {
        GameWorld w(airborne_room());
        w.fruit().x = c.x;
        w.run();
        EXPECT_DOUBLE_EQ(w.fruit().x, c.after) << "from " << c.x;
    }
}

TEST(DrawnLooks, TheHudShowsCoinsAndScoreInPlaceAndLeavesTheAlignmentAtLeft) {
    GameWorld w(airborne_room());
    w.globals().coins = 42;
    w.globals().score_player = 1234;
    w.run(2);  // from the second frame on, the HUD draws in the alignment it left
    struct Where {
        const char* sprite;
        double x, y;  // view pixels of the sprite's origin
    };
    for (Where s : {Where{"spr_coin_hud", 0, 25}, Where{"spr_score_text_hud", 250, 6}}) {
        std::vector<Blit> b = blits_of(w, s.sprite);
        ASSERT_EQ(b.size(), 1u) << s.sprite;
        const Sprite& spr = w.engine().sprites().get(w.engine().sprite(s.sprite));
        EXPECT_DOUBLE_EQ(b[0].dst_x, s.x - spr.origin_x) << s.sprite;
        EXPECT_DOUBLE_EQ(b[0].dst_y, s.y - spr.origin_y) << s.sprite;
    }
    // The number-font glyphs, split into texts where a gap opens between them.
    const Sprite& font = w.engine().sprites().get(w.engine().sprite("spr_number_font"));
    std::vector<DrawnText> texts;
    double next_x = 0;
    for (const Blit& b : w.canvas.blits()) {
        int image = image_of_blit(w, b, "spr_number_font");
        if (image < 0) continue;
        if (texts.empty() || b.dst_x > next_x + font.width || b.dst_y != texts.back().y)
            texts.push_back({"", b.dst_x, b.dst_y});
        texts.back().text += static_cast<char>('0' + image);
        next_x = b.dst_x + b.dst_w;
    }
    ASSERT_EQ(texts.size(), 2u);
    const DrawnText* coins = &texts[0];
    const DrawnText* score = &texts[1];
    EXPECT_EQ(coins->text, "42");
    EXPECT_EQ(score->text, std::to_string(static_cast<long>(w.globals().score_player)));
    EXPECT_DOUBLE_EQ(coins->x, 70);  // left-aligned at 70
    // The score is centred on x = 250: its first glyph lies left of the centre
    // by about half the text, at most one glyph off.
    EXPECT_LT(score->x, 250 - font.width);
    EXPECT_GT(score->x, 250 - 3 * font.width);
    // Both vertically centred on y = 50, the coins by the alignment the HUD left.
    EXPECT_NEAR(coins->y, score->y, 0.5);
    EXPECT_LT(score->y, 50);
    EXPECT_GT(score->y + font.height, 50);
    EXPECT_EQ(w.engine().draw_state().halign, HAlign::left);
    EXPECT_EQ(w.engine().draw_state().valign, VAlign::middle);
}

TEST(DrawnLooks, TheBackdropIsDrawnFirstAndTheTiledLayerDriftsLeft) {
    for (int skin = 1; skin <= static_cast<int>(skin_art.size()); ++skin) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        GameWorld w(airborne_room());
        w.globals().game_worlds_skin = skin;
        const SkinArt& art = skin_art[static_cast<size_t>(skin - 1)];
        const Sprite& tile = w.engine().sprites().get(w.engine().sprite(art.tiled_layer));
        for (int frame = 1; frame <= 3; ++frame) {
            w.run();
            std::vector<std::string> drawn = drawn_sprites(w);
            ASSERT_EQ(order_of(drawn, art.backdrop), 0) << "the backdrop is under everything";
            std::vector<Blit> backdrop = blits_of(w, art.backdrop);
            ASSERT_EQ(backdrop.size(), 1u);
            EXPECT_DOUBLE_EQ(backdrop[0].dst_x, 0);
            EXPECT_DOUBLE_EQ(backdrop[0].dst_y, 0);
            long layer = order_of(drawn, art.tiled_layer);
            EXPECT_GT(layer, 0);
            EXPECT_LT(layer, order_of(drawn, fruit_art[0].normal));
            // Tiles cover the view, every copy lined up with x = -frame.
            std::vector<Blit> tiles = blits_of(w, art.tiled_layer);
            ASSERT_FALSE(tiles.empty());
            double covered = 0;
            for (const Blit& b : tiles) {
                double offset = std::fmod(b.dst_x + tile.origin_x + frame, tile.width);
                EXPECT_NEAR(std::min(std::abs(offset), tile.width - std::abs(offset)), 0, 1e-9);
                covered += b.dst_w * b.dst_h;
            }
            EXPECT_GE(covered, 480.0 * 854.0);
        }
    }
}

}  // namespace
}  // namespace qv::test
