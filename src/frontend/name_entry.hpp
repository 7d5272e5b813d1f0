#pragma once
// The first-run check and the name entry of the start room: a returning player
// passes on to the loading screen after 50 frames; a new one first types a
// name of 1 to 10 letters and digits on the on-screen keyboard (or the
// physical one) and confirms it.
#include <array>
#include <string>

#include "core/delayed_button.hpp"

namespace qv {

inline constexpr int name_max_length = 10;

// 1 when the pointer's primary button went down in this frame at a room point
// inside the square x <= px < x + size, y <= py < y + size; else 0.
int scr_mc(const Engine& engine, double x, double y, double size);

// obj_loading_game_new_player: reads the first-run flag and either shows the
// keyboard or leaves for the loading screen.
class NewPlayerCheck : public GameObject {
public:
    void on_create() override;
    void on_timer(int n) override;
    // The launch's one start-up action: the advertising service preloads its event.
    void on_game_start() override;
};

// The key table and its geometry.
struct KeyboardLayout {
    static constexpr int rows = 5;
    static constexpr std::array<int, rows> keyboard_width{10, 9, 8, 6, 4};
    static constexpr std::array<const char*, rows> keyboard{"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM<", "012345", "6789"};
    static constexpr double keyboard_x = 0, keyboard_y = 480;
    static constexpr double keyboard_scale = 1.1;  // applies to key positions, not to the key pictures
    static constexpr double text_x_offset = 10;    // the key's character and tap square lie this far right
    static constexpr double key_square = 44;
    static double key_x(int row, int key) { return (keyboard_x + 44 * key + 36 * row) * keyboard_scale; }
    static double key_y(int row) { return (keyboard_y + 44 * row) * keyboard_scale; }
};

// Applies the keyboard's two rules to a name: a "<" deletes it and the
// character before it, and the name keeps its first 10 characters.
void apply_name_rules(std::string& name);

// obj_keyboard: draws the keys and types into GameGlobals::player_name.
class Keyboard : public GameObject {
public:
    double keyboard_x = KeyboardLayout::keyboard_x, keyboard_y = KeyboardLayout::keyboard_y;
    double keyboard_scale = KeyboardLayout::keyboard_scale;
    double text_x_offset = KeyboardLayout::text_x_offset;
    double allowed_keyboard_length = name_max_length;
    QV_FIELDS(keyboard_x, keyboard_y, keyboard_scale, text_x_offset, allowed_keyboard_length)

    void on_create() override;
    // Letters and digits of the physical keyboard type as their keys do.
    void on_key_press(int key) override;
    void on_draw() override;

private:
    void type(char c);
};

// obj_keyboard_button_ok: confirms a name that is not empty, saves it and
// hands over to a new first-run check.
class KeyboardOk : public DelayedButton {
public:
    std::string player_name;  // its own copy of the typed name: what is saved
    QV_FIELDS(player_name)

    void on_create() override;
    void on_step() override;
    void on_tap() override;
    void on_key_press(int key) override;  // Enter confirms like a tap
    void on_timer(int n) override;

protected:
    bool accepts_tap() const override;
    void act() override {}

private:
    void confirm();
};

}  // namespace qv
