#include "play/globals_ingame.hpp"

#include "core/number_text.hpp"

namespace qv {

void GlobalsIngame::on_create() {
    Engine& e = engine();
    if (e.audio().is_playing("music_1")) e.audio().stop("music_1");
    e.create(ids().obj_background_1, 0, 0);
    e.create(ids().obj_background_2, 0, 0);
    e.create(ids().obj_pause_button, 0, 0);
    // A bought booster offers its button in every run.
    if (globals().jetpack_obtained == 1) e.create(ids().obj_jetpack_button, 0, 0);
    if (globals().shield_obtained == 1) e.create(ids().obj_power_shield, 0, 0);
    globals().coins = 0;
    globals().score_player = 0;
}

void GlobalsIngame::on_step() {
    Instance* fruit = find(ids().o_char);
    if (fruit && y < fruit->y) y = 6;
    if (fruit && y > fruit->y) globals().score_player += 1;
    globals().last_score = globals().score_player;
}

// Over the screen, after the whole world: nothing of the climb draws over the HUD.
void GlobalsIngame::on_draw_gui() {
    Engine& e = engine();
    DrawState& d = e.draw_state();
    e.draw_sprite(sprites().spr_hud_backing, 0, 0, 0);
    e.draw_sprite(sprites().spr_coin_hud, 0, 0, 25);
    e.draw_sprite(sprites().spr_score_text_hud, 0, 250, 6);
    d.colour = c_white;
    d.font = static_cast<FontId>(globals().Txt_number_font);
    e.draw_text(70, 50, number_text(globals().coins));
    d.halign = HAlign::center;
    d.valign = VAlign::middle;
    e.draw_text(250, 50, number_text(globals().score_player));
    // Everything drawn after the HUD relies on left alignment, still vertically centred.
    d.halign = HAlign::left;
}

void Background1::on_step() {
    x = engine().view().x;
    y = engine().view().y;
}

void Background1::on_draw() {
    if (const SkinSprites* art = sprites().skin(skin_shown()))
        engine().draw_sprite(art->backdrop, 0, engine().view().x, engine().view().y);
}

void Background2::on_draw() {
    if (const SkinSprites* art = sprites().skin(skin_shown()))
        engine().draw_sprite_tiled(art->tiled_layer, 0, speed_animation_scrollx, y);
}

}  // namespace qv
