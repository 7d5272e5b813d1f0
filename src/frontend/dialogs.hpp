#pragma once
// The exit and rating dialogs: a panel over whatever screen shows, freezing
// the play world and the menu beneath it, with two buttons on it.
#include <array>

#include "core/delayed_button.hpp"
#include "play/pause_buttons.hpp"

namespace qv {

// What either dialog freezes, in this order (descendants included): the
// pause's list with the boost effect before the pause button, then four of
// the menu buttons. The rating button stays active, as does everything of the
// shop screens.
inline constexpr std::array<TypeId TypeIds::*, 24> dialog_frozen_types = [] {
    std::array<TypeId TypeIds::*, 24> list{};
    size_t n = 0;
    for (size_t i = 0; i + 1 < paused_types.size(); ++i) list[n++] = paused_types[i];
    list[n++] = &TypeIds::obj_boost_effect;
    list[n++] = paused_types.back();  // the pause button
    for (TypeId TypeIds::*menu : {&TypeIds::obj_play_game_button, &TypeIds::obj_more_games_button,
                                  &TypeIds::obj_highscore_online_button, &TypeIds::obj_shop_button})
        list[n++] = menu;
    return list;
}();

// The two dialogs differ in their first button and in whether opening them
// triggers the advertising event.
struct DialogKind {
    const char* type;
    const char* sprite;
    TypeId TypeIds::*first_button;
    bool triggers_ad;
};

inline constexpr std::array<DialogKind, 2> dialog_kinds{{
    {"obj_windows_info_exit", "spr_windows_info_exit", &TypeIds::obj_exit_game_button, true},
    {"obj_windows_info_ratting", "spr_windows_info_ratting", &TypeIds::obj_rating_game_button, false},
}};

class Dialog : public GameObject {
public:
    explicit Dialog(const DialogKind& kind) : kind_(&kind) {}
    void on_create() override;
    void on_step() override { anchor_to_view(*this, 0, 0); }

private:
    const DialogKind* kind_;
};

// obj_exit_game_button: ends the game at once; only what the shop changed
// since the last save is written.
class ExitGameButton : public PressingButton {
public:
    ExitGameButton() : PressingButton(&SpriteIds::spr_exit_game_button_pressed) {}
    void on_step() override { anchor_to_view(*this, 27, 511); }

protected:
    void act() override;
};

// obj_back_windows_button: closes the dialogs and resumes what they froze.
class BackWindowsButton : public PressingButton {
public:
    BackWindowsButton() : PressingButton(&SpriteIds::spr_back_windows_button_pressed) {}
    void on_step() override { anchor_to_view(*this, 299, 511); }

protected:
    void act() override;
};

}  // namespace qv
