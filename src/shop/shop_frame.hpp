#pragma once
// The frame the three shop screens share, fixed on the screen while the list
// scrolls under it: the purse, the three tabs, the back button (which the
// leaderboard uses too) and the shop background of the world skin.
#include <array>

#include "core/delayed_button.hpp"

namespace qv {

// A tab in one of its two forms: the tappable one leads to its screen; the
// current screen's `_off` form only shows.
struct ShopTabKind {
    const char* type;
    const char* sprite;
    double view_x, view_y;
    const char* room;  // null: the current screen's tab, which does nothing
};

inline constexpr std::array<ShopTabKind, 6> shop_tab_kinds{{
    {"obj_characters_shop_button", "spr_characters_shop_button", 18, 64, "shop_characters_screen"},
    {"obj_items_shop_button", "spr_items_shop_button", 168, 64, "shop_items_screen"},
    {"obj_more_shop_button", "spr_more_shop_button", 318, 64, "more_items_screen"},
    {"obj_characters_shop_button_off", "spr_characters_shop_button_off", 18, 64, nullptr},
    {"obj_items_shop_button_off", "spr_items_shop_button_off", 168, 64, nullptr},
    {"obj_more_shop_button_off", "spr_more_shop_button_off", 318, 64, nullptr},
}};

class ShopTab : public DelayedButton {
public:
    explicit ShopTab(const ShopTabKind& kind) : kind_(&kind) {}
    void on_step() override { anchor_to_view(*this, kind_->view_x, kind_->view_y); }

protected:
    bool accepts_tap() const override { return kind_->room != nullptr; }
    void act() override { engine().goto_room(kind_->room); }

private:
    const ShopTabKind* kind_;
};

// obj_shop_player_coins: the purse, drawn at its place on the screen.
class ShopPlayerCoins : public GameObject {
public:
    void on_draw() override;
};

// obj_shop_Back_button: saves and returns to the title screen before any run
// of this launch; after one, returns to the game-over screen, which saves.
class ShopBackButton : public PressingButton {
public:
    ShopBackButton() : PressingButton(&SpriteIds::spr_back_button_back) {}
    void on_step() override { anchor_to_view(*this, 5, 720); }

protected:
    void act() override;
};

// obj_background_shop: the world skin's shop background, behind the list.
class BackgroundShop : public GameObject {
public:
    void on_step() override { anchor_to_view(*this, 0, 0); }
    void on_draw() override;
};

}  // namespace qv
