/*
 * Gathers the game's sprites into one list by handing the same list to each builder in turn. The
 * order of the calls matters to the atlas: pack_atlas keeps list order among images of equal
 * height, so moving a call can move pictures within the sheet. Only the font builder takes the
 * number face as well as the text face.
 */
#include "builders.hpp"

namespace art {

SpriteList draw_all_sprites(const FontFace& number_face, const FontFace& text_face) {
    SpriteList sprites;
    add_fruit_sprites(sprites);
    add_celebration_sprites(sprites);
    add_platform_sprites(sprites);
    add_platform_piece_sprites(sprites);
    add_start_floor_sprites(sprites);
    add_decoration_sprites(sprites);
    add_backdrop_sprites(sprites);
    add_background_tile_sprites(sprites);
    add_effect_sprites(sprites);
    add_booster_sprites(sprites);
    add_pickup_sprites(sprites);
    add_enemy_sprites(sprites);
    add_hud_sprites(sprites, text_face);
    add_button_sprites(sprites, text_face);
    add_font_sprites(sprites, number_face, text_face);
    add_title_sprites(sprites, text_face);
    add_menu_button_sprites(sprites, text_face);
    add_link_button_sprites(sprites, text_face);
    add_banner_sprites(sprites, text_face);
    add_dialog_sprites(sprites, text_face);
    add_name_entry_sprites(sprites, text_face);
    add_game_over_sprites(sprites, text_face);
    add_leaderboard_sprites(sprites);
    add_shop_frame_sprites(sprites, text_face);
    add_shop_list_sprites(sprites);
    return sprites;
}

}  // namespace art
