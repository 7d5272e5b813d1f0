/*
 * Draws the title with the name and purse, and swaps the invitation to tap for the menu. The title
 * rolls a skin, creates the invitation text and keeps the music going; the tap area creates the
 * buttons when it acts, then removes the invitation and itself. The drawing helpers share the
 * engine's font, colour and alignment, so the order of their calls matters.
 */
#include "frontend/title_screen.hpp"

#include "core/number_text.hpp"
#include "frontend/menu_buttons.hpp"
#include "state/master_game_globals.hpp"

namespace qv {

namespace {
constexpr const char* version_text = "v-1-3-6";
}

void keep_music_playing(Engine& e) {
    if (!e.audio().is_playing("music_1")) e.audio().play("music_1", true);
}

void draw_player_name(Engine& e) {
    GameContext& c = e.globals<GameContext>();
    auto* controller = static_cast<MasterGameGlobals*>(e.first(c.ids.obj_Master_game_globals));
    // Without the controller there is no name to read, and the draw state stays as it was.
    if (!controller) return;
    DrawState& d = e.draw_state();
    d.font = static_cast<FontId>(c.globals.Txt_font);
    d.colour = c_white;
    d.halign = HAlign::center;
    d.valign = VAlign::middle;
    e.draw_text(controller->x + 240, controller->y + 25, controller->player_name);
}

void draw_purse(Engine& e, double coin_x, double coin_y) {
    GameContext& c = e.globals<GameContext>();
    const RoomView& v = e.view();
    e.draw_sprite(c.sprites.spr_coin_hud, 0, coin_x, coin_y);
    DrawState& d = e.draw_state();
    d.font = static_cast<FontId>(c.globals.Txt_number_font);
    d.colour = c_white;
    d.halign = HAlign::left;
    d.valign = VAlign::middle;
    // The amount is placed from the view's corner, the coin from the caller's coordinates.
    e.draw_text(v.x + 70, v.y + 55, number_text(c.globals.Coins_player));
}

void TitleText::on_create() {
    globals().game_worlds_skin = engine().random().irandom_range(1, 4);
    engine().create(ids().obj_tap_to_start_text, 0, 500);
    keep_music_playing(engine());
}

void TitleText::on_draw() {
    Engine& e = engine();
    draw_player_name(e);
    DrawState& d = e.draw_state();
    d.font = static_cast<FontId>(globals().Txt_font);
    // draw_player_name leaves centred text in force; without this the version would be centred on
    // x.
    d.halign = HAlign::left;
    e.draw_text(x, y + 16, version_text);
    e.draw_sprite(sprite_index, image_index, x, y);
    // The purse is drawn last and leaves the alignment at left, vertically
    // centred: the texts drawn after the title inherit it.
    draw_purse(e, x, y + 30);
}

void TapToStart::act() {
    Engine& e = engine();
    create_menu_buttons(e);
    e.for_each(ids().obj_tap_to_start_text, [](Instance& t) { t.engine().destroy(t); });
    e.destroy(*this);
    e.create(ids().obj_rating_button, rating_button_x, rating_button_y);
}

}  // namespace qv
