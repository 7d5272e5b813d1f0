#pragma once
// The menu of the title and game-over screens: four buttons that switch to a
// pressed picture at the tap and act 12 frames later, and the rating button.
#include <array>

#include "core/delayed_button.hpp"

namespace qv {

struct MenuButtonKind {
    const char* type;
    const char* sprite;
    SpriteId SpriteIds::*pressed;
    double x, y;       // where the menu puts it
    const char* room;  // the room it leads to; null: it opens the maker's games instead
};

inline constexpr std::array<MenuButtonKind, 4> menu_button_kinds{{
    {"obj_play_game_button", "spr_play_button", &SpriteIds::spr_play_button_off, 240, 610, "random_game_loading"},
    {"obj_shop_button", "spr_shop_button", &SpriteIds::spr_shop_button_off, 85, 450, "shop_characters_screen"},
    {"obj_highscore_online_button", "spr_highscore_online_button", &SpriteIds::spr_highscore_online_button_off, 241,
     450, "highscore_screen"},
    {"obj_more_games_button", "spr_more_games_button", &SpriteIds::spr_more_games_button_off, 397, 450, nullptr},
}};

inline constexpr double rating_button_x = 300, rating_button_y = 10;

// Creates the four menu buttons at their places, in the table's order.
void create_menu_buttons(Engine& e);

class MenuButton : public PressingButton {
public:
    explicit MenuButton(const MenuButtonKind& kind) : PressingButton(kind.pressed), kind_(&kind) {}

protected:
    void act() override;

private:
    const MenuButtonKind* kind_;
};

// obj_rating_button: opens the rating dialog, unless the exit dialog is open.
class RatingButton : public DelayedButton {
protected:
    void act() override;
};

}  // namespace qv
