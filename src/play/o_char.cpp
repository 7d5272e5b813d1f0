#include "play/o_char.hpp"

#include "core/keys.hpp"
#include "shop/accessory_drawing.hpp"

namespace qv {

namespace {
constexpr double wrap_right = 520, wrap_left = -40;
constexpr double far_below = 550;  // below the best height, the death countdown runs
// Where a shattered fruit is sent: far below any score marker, so the death
// countdown ends the run while the shatter plays where the fruit was.
constexpr double shattered_x = 0, shattered_y = 51000;
}  // namespace

void OChar::on_create() {
    image_speed = 1.2;
    // The body picture changes with the fruit's state; the collision area stays the type's own.
    mask_index = sprite_index;
}

bool OChar::on_platform(double dy) const { return engine().meeting(*this, x, y + dy, ids().o_platform_parent); }
bool OChar::on_oneway(double dy) const { return engine().meeting(*this, x, y + dy, ids().o_platform_oneway); }

void OChar::on_step() {
    move_sideways();
    if (vspd != 0) move_vertically();
    if (!on_platform(1) || on_oneway(0)) vspd += grav;
    if (vspd > 0 && on_platform(3)) bounce();
    if (vspd == 0 && on_platform(3)) bounce();
    count_down_looks();
    if (jetpack_ready == 1) run_jetpack();
    count_down_death();
    // Tilt steers only while the device is held upright.
    if (engine().orientation() == Orientation::portrait) x -= 50 * engine().tilt();
    if (x > wrap_right)
        x = -38;
    else if (x < wrap_left)
        x = 518;
}

void OChar::move_sideways() {
    int d = (engine().key_held(key_right) ? 1 : 0) - (engine().key_held(key_left) ? 1 : 0);
    Engine& e = engine();
    if (e.place_free(*this, x + d * spd, y)) {
        x += d * spd;
        return;
    }
    // Step up onto what is in the way, up to 8 pixels.
    for (int i = 1; i <= 8; ++i) {
        if (e.place_free(*this, x + d * spd, y - i)) {
            x += d * spd;
            y -= i;
            return;
        }
    }
    // Otherwise move as far as fits.
    for (double i = spd; i >= 1; --i) {
        if (e.place_free(*this, x + d * i, y)) {
            x += d * i;
            return;
        }
    }
}

void OChar::move_vertically() {
    bool lands = on_platform(vspd);
    bool oneway = lands && on_oneway(vspd);
    bool stops = lands && (!oneway || (vspd > 0 && !on_oneway(0)));
    if (!stops) {
        y += vspd;  // free air, or passing through a one-way platform
        return;
    }
    engine().move_contact_all(*this, vspd > 0 ? 270 : 90, std::abs(vspd));
    vspd = 0;
}

void OChar::bounce() {
    jump_sprite = 1;
    engine().audio().play("sound_jump", false);
    engine().create(ids().obj_player_jump_effect, x, y + 35);
    vspd = -jump;
}

void OChar::count_down_looks() {
    // The jump state and the happy face share one counter.
    if (jump_sprite == 1 && --sprite_time < 1) {
        jump_sprite = 0;
        sprite_time = 6;
    }
    if (happy_face == 1 && --sprite_time < 1) {
        happy_face = 0;
        sprite_time = 6;
    }
}

void OChar::run_jetpack() {
    vspd = -70;
    if (--jetpack_time < 1) {
        vspd = -20;
        jetpack_time = 50;
        jetpack_ready = 0;
        engine().for_each(ids().obj_jet_pack_boost_effect, [](Instance& effect) { effect.engine().destroy(effect); });
    }
}

void OChar::count_down_death() {
    Instance* marker = find(ids().obj_raise_score);
    if (!marker || y <= marker->y + far_below) return;
    if (--time_dead < 1) engine().goto_room("gameover_score_screen");
}

void OChar::on_key_press(int key) {
    if (key == key_r) engine().restart_room();
}

// The fruit touches enemies and pickups; what a pickup pays is the pickup's business.
void OChar::on_collision(Instance& other) {
    const TypeRegistry& types = engine().types();
    if (types.is_a(other.type, ids().obj_enemy) || types.is_a(other.type, ids().obj_enemy_2))
        shatter();
    else
        happy_face = 1;
}

// Boosters make no exception here: they protect the fruit only by reaching
// the enemy first.
void OChar::shatter() {
    engine().create(ids().o_char_destruction, x, y);
    engine().create(ids().obj_enemy_explosion, x, y);
    x = shattered_x;
    y = shattered_y;
}

void OChar::on_draw() {
    Engine& e = engine();
    if (jetpack_ready == 1) e.draw_sprite(sprites().spr_jetpack_effect, image_index, x + 1, y + 61);
    const FruitSprites* body = sprites().fruit(globals().fruit_character_skin);
    if (!body) return;
    sprite_index = jump_sprite == 1 ? body->jump : body->normal;
    e.draw_sprite(sprite_index, image_index, x, y);
    if (happy_face == 1) e.draw_sprite(body->happy, image_index, x, y);
    draw_worn_accessories(e, context(), globals().fruit_character_skin, jump_sprite == 1, image_index, x, y);
}

}  // namespace qv
