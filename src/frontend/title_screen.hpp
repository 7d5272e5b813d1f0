#pragma once
// The title screen: the title with the player's name and purse, the animated
// invitation to tap, and the tap-to-start area that brings up the menu.
#include "core/delayed_button.hpp"

namespace qv {

// obj_main_game_tittle_screen_text
class TitleText : public GameObject {
public:
    void on_create() override;
    void on_draw() override;
};

// obj_tap_to_start_text
class TapToStartText : public GameObject {
public:
    void on_create() override { image_speed = 0.3; }
};

// obj_tap_to_start_collision: created by the banner once it is dealt with.
class TapToStart : public DelayedButton {
protected:
    void act() override;
};

// The player's name, drawn by the title and game-over screens centred 240
// right of and 25 below the global controller.
void draw_player_name(Engine& e);
// The coin counter of the title and game-over screens: the purse beside the
// coin, in the number font, left-aligned and vertically centred, which is the
// alignment it leaves in force.
void draw_purse(Engine& e, double coin_x, double coin_y);

// Plays music_1 looped unless it already plays: the front end's music runs on
// through its screens.
void keep_music_playing(Engine& e);

}  // namespace qv
