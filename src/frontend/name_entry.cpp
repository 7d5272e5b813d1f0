#include "frontend/name_entry.hpp"

#include "core/fonts.hpp"
#include "core/keys.hpp"
#include "state/save_file.hpp"

namespace qv {

namespace {
constexpr int check_wait = 25;  // frames before the flag is read, and again before acting on it
constexpr int handover_wait = 3;
constexpr double waiting_image_speed = 0.3;
constexpr const char* ad_event = "main_menu";
// Where a key's label is centred, from the left of its tap square and the
// key's top: the middle of the 30 x 44 picture, a little below its face's
// middle (the face is the upper 38 px, over the key's lip).
constexpr double key_label_x = 15, key_label_y = 21;
}  // namespace

int scr_mc(const Engine& engine, double x, double y, double size) {
    const PointerState& p = engine.pointer();
    if (!p.pressed) return 0;
    const RoomView& v = engine.view();
    double px = v.x + p.view_x, py = v.y + p.view_y;
    return px >= x && px < x + size && py >= y && py < y + size ? 1 : 0;
}

void NewPlayerCheck::on_create() {
    globals().check_new_game = 0;
    image_speed = waiting_image_speed;
    engine().for_each(ids().obj_keyboard, [](Instance& k) { k.engine().destroy(k); });
    timer[0] = check_wait;
}

void NewPlayerCheck::on_timer(int n) {
    if (n == 0) {
        SaveFile(engine().storage()).read_new_game_flag(globals());
        timer[1] = check_wait;
    } else if (n == 1) {
        if (globals().check_new_game == 0)
            engine().create(ids().obj_keyboard, 0, 0);
        else if (globals().check_new_game == 1)
            engine().goto_room("loading_screen");
        // Any other stored value is never written by the game: the check waits.
    }
}

void NewPlayerCheck::on_game_start() { engine().ads_preload(ad_event); }

void apply_name_rules(std::string& name) {
    if (auto at = name.find('<'); at != std::string::npos) {
        // The "<" itself and the character before it go.
        long keep = static_cast<long>(name.size()) - 2;
        name = keep > 0 ? name.substr(0, static_cast<size_t>(keep)) : std::string{};
    }
    if (name.size() > name_max_length) name.resize(name_max_length);
}

void Keyboard::on_create() {
    engine().for_each(ids().obj_loading_game_new_player, [](Instance& c) { c.engine().destroy(c); });
    // The text font is made by the global controller, which does not exist yet:
    // the keyboard makes its own copy from the same strip and settings.
    globals().keyboard_text = engine().add_font(text_font(sprites()));
    globals().player_name.clear();
    engine().create(ids().obj_keyboard_button_ok, 240, 470);
    engine().create(ids().obj_admob_start_game, 0, 0);
}

void Keyboard::type(char c) {
    globals().player_name += c;
    apply_name_rules(globals().player_name);
}

void Keyboard::on_key_press(int key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        type(static_cast<char>(key));
    else if (key == key_back)
        type('<');
}

void Keyboard::on_draw() {
    Engine& e = engine();
    const SpriteIds& s = sprites();
    e.draw_sprite(s.spr_keyboard_transparent, 0, 0, 0);
    e.draw_sprite(s.spr_keybord_box_text, 0, 0, 155);
    e.draw_sprite(s.spr_keyboard_ground, 0, 0, 512);
    DrawState& d = e.draw_state();
    d.font = static_cast<FontId>(globals().keyboard_text);
    d.colour = c_white;
    // Each label centred on its key's face; the keys stand where their tap
    // squares start, 10 px right of the key's position.
    d.halign = HAlign::center;
    d.valign = VAlign::middle;
    for (int i = 0; i < KeyboardLayout::rows; ++i) {
        for (int j = 0; j < KeyboardLayout::keyboard_width[static_cast<size_t>(i)]; ++j) {
            double kx = KeyboardLayout::key_x(i, j), ky = KeyboardLayout::key_y(i);
            char c = KeyboardLayout::keyboard[static_cast<size_t>(i)][j];
            e.draw_sprite(s.spr_keyboard_button, 0, kx, ky);
            const double label_x = kx + text_x_offset + key_label_x, label_y = ky + key_label_y;
            if (c == '<')
                e.draw_sprite(s.spr_keyboard_backspace, 0, label_x, label_y);
            else
                e.draw_text(label_x, label_y, std::string(1, c));
            // A tap is taken where the keys are drawn, key by key.
            if (scr_mc(e, kx + text_x_offset, ky, KeyboardLayout::key_square)) type(c);
        }
    }
    d.halign = HAlign::center;
    d.valign = VAlign::middle;
    e.draw_text(240, 352, globals().player_name);
    d.halign = HAlign::left;
    d.valign = VAlign::top;
}

void KeyboardOk::on_create() {
    player_name = std::string(1, '0');
    globals().check_new_game = 0;
}

void KeyboardOk::on_step() { player_name = globals().player_name; }

bool KeyboardOk::accepts_tap() const { return !globals().player_name.empty(); }

void KeyboardOk::confirm() {
    if (!accepts_tap()) return;
    globals().check_new_game = 1;
    timer[0] = button_delay;
}

void KeyboardOk::on_tap() { confirm(); }

void KeyboardOk::on_key_press(int key) {
    if (key == key_enter) confirm();
}

void KeyboardOk::on_timer(int n) {
    if (n == 0) {
        engine().ads_disable(0);
        SaveFile(engine().storage()).save_new_player(player_name);
        timer[1] = handover_wait;
    } else if (n == 1) {
        engine().create(ids().obj_loading_game_new_player, 0, 0);
        engine().destroy(*this);
    }
}

}  // namespace qv
