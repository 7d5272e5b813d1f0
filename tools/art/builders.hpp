#pragma once
// Every sprite family the art builder draws, and the whole set in one call.
#include "art_types.hpp"

namespace art {

class FontFace;

void add_fruit_sprites(SpriteList& out);
void add_celebration_sprites(SpriteList& out);
void add_platform_sprites(SpriteList& out);
void add_platform_piece_sprites(SpriteList& out);
void add_start_floor_sprites(SpriteList& out);
void add_decoration_sprites(SpriteList& out);
void add_backdrop_sprites(SpriteList& out);
void add_background_tile_sprites(SpriteList& out);
void add_effect_sprites(SpriteList& out);
void add_booster_sprites(SpriteList& out);
void add_pickup_sprites(SpriteList& out);
void add_enemy_sprites(SpriteList& out);
void add_hud_sprites(SpriteList& out, const FontFace& text_face);
void add_button_sprites(SpriteList& out, const FontFace& text_face);
void add_font_sprites(SpriteList& out, const FontFace& number_face, const FontFace& text_face);
// The front end: title screen, menu, links, banner, dialogs, name entry, game over.
void add_title_sprites(SpriteList& out, const FontFace& text_face);
void add_menu_button_sprites(SpriteList& out, const FontFace& text_face);
void add_link_button_sprites(SpriteList& out, const FontFace& text_face);
void add_banner_sprites(SpriteList& out, const FontFace& text_face);
void add_dialog_sprites(SpriteList& out, const FontFace& text_face);
void add_name_entry_sprites(SpriteList& out, const FontFace& text_face);
void add_game_over_sprites(SpriteList& out, const FontFace& text_face);
void add_leaderboard_sprites(SpriteList& out);
// The shop: its frame, buttons and backgrounds; its lists and the accessories.
void add_shop_frame_sprites(SpriteList& out, const FontFace& text_face);
void add_shop_list_sprites(SpriteList& out);

// Every sprite of the game, in a fixed order (which keeps the atlas stable).
SpriteList draw_all_sprites(const FontFace& number_face, const FontFace& text_face);

}  // namespace art
