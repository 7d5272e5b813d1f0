#pragma once
// The buttons of the shop lists. Every buy button and every select button is
// this one class configured by its catalogue entry; each keeps its own type.
#include "core/delayed_button.hpp"
#include "shop/catalogue.hpp"

namespace qv {

// Accepts a tap only while the purse covers the price; 12 frames later it
// pays and owns. A bought (or already owned) fruit or accessory turns into its
// select button in place; a booster's button goes.
class BuyButton : public DelayedButton {
public:
    // `select_type`: the type it turns into; no_type for a booster.
    BuyButton(const CatalogueEntry& entry, TypeId select_type) : entry_(&entry), select_type_(select_type) {}
    void on_step() override;

protected:
    bool accepts_tap() const override { return globals().Coins_player > entry_->price - 1; }
    void act() override { buy(*entry_, globals()); }

private:
    const CatalogueEntry* entry_;
    TypeId select_type_;
};

// Chooses its thing; shows its slot's chosen look while its chosen flag is 1.
class SelectButton : public DelayedButton {
public:
    explicit SelectButton(const CatalogueEntry& entry) : entry_(&entry) {}
    void on_draw() override;

protected:
    void act() override { choose(*entry_, globals()); }

private:
    const CatalogueEntry* entry_;
};

// obj_select_no_items_button: the "normal" row, which takes both accessories off.
class NoItemsButton : public DelayedButton {
public:
    void on_draw() override;

protected:
    void act() override { choose_no_accessory(globals()); }
};

}  // namespace qv
