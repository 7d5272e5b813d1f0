#include "shop/shop_frame.hpp"

#include "core/number_text.hpp"
#include "state/save_file.hpp"

namespace qv {

namespace {
// By world skin 1 to 5, kept at half size as the backgrounds are.
constexpr std::array<SpriteId SpriteIds::*, skin_count> shop_headers{
    &SpriteIds::spr_shop_header_1, &SpriteIds::spr_shop_header_2, &SpriteIds::spr_shop_header_3,
    &SpriteIds::spr_shop_header_4, &SpriteIds::spr_shop_header_5};
}  // namespace

void ShopPlayerCoins::on_draw() {
    Engine& e = engine();
    const RoomView& v = e.view();
    // The header band under the purse and the tabs: the frame's own backing,
    // so a dragged list passes under it. Drawn first of the frame, which lies
    // in front of the list.
    const double skin = skin_shown();
    if (art_of_skin(skin))
        e.draw_sprite_ext(sprites().*shop_headers[static_cast<size_t>(skin) - 1], 0, v.x, v.y, 2, 2, 0, c_white, 1);
    e.draw_sprite(sprites().spr_coin_hud, image_index, v.x, v.y + 10);
    DrawState& d = e.draw_state();
    d.font = static_cast<FontId>(globals().Txt_number_font);
    d.colour = c_white;
    e.draw_text(v.x + 70, v.y + 35, number_text(globals().Coins_player));
}

void ShopBackButton::act() {
    GameGlobals& g = globals();
    if (g.game_played == 0) {
        SaveFile(engine().storage()).save_profile(g);
        engine().goto_room("main_screen");
    } else if (g.game_played == 1) {
        engine().goto_room("gameover_score_screen");
    }
}

namespace {
// By world skin 1 to 5; the first is the type's own picture.
constexpr std::array<SpriteId SpriteIds::*, skin_count> shop_backgrounds{
    &SpriteIds::spr_background_shop, &SpriteIds::spr_background_shop_world2, &SpriteIds::spr_background_shop_world3,
    &SpriteIds::spr_background_shop_world4, &SpriteIds::spr_background_shop_world5};
}  // namespace

void BackgroundShop::on_draw() {
    const double skin = skin_shown();
    if (!art_of_skin(skin)) return;
    // Kept at half size: soft shapes that lose nothing drawn twice as large.
    engine().draw_sprite_ext(sprites().*shop_backgrounds[static_cast<size_t>(skin) - 1], image_index, x, y, 2, 2, 0,
                             c_white, 1);
}

}  // namespace qv
