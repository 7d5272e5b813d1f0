#pragma once
// The list windows of the three shop screens. Each, when created, makes the
// shop frame and its rows' buttons; every frame it draws its picture, the row
// names and the price tags of what is not owned yet (and, in the item shop,
// the tab strips and a preview of every accessory on the chosen fruit).
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/game_object.hpp"
#include "shop/catalogue.hpp"

namespace qv {

// Where the rows fall. Names and price tags are placed from the window's
// position, buttons at room positions.
struct ListLayout {
    double name_y, name_pitch;
    double price_dy, coin_dy;  // the price tag under its name: the number, the coin
    double last_price_drop;    // the last row's price tag sits this much lower
    double button_y, button_pitch;
};

enum class ShopList { characters, items, boosters };

struct ShopWindowKind {
    const char* type;
    const char* sprite;
    ShopList list;
    std::array<const char*, 3> tabs;  // the frame's characters, items and more tabs
    ListLayout layout;
};

inline constexpr double row_name_x = 170, price_x = 208, price_coin_x = 182, row_button_x = 336;
// A name longer than this is narrowed so it ends before the row's button.
inline constexpr double row_name_width = 160;

inline constexpr std::array<ShopWindowKind, 3> shop_window_kinds{{
    {"obj_character_windows_screen",
     "spr_character_windows_screen",
     ShopList::characters,
     {"obj_characters_shop_button_off", "obj_items_shop_button", "obj_more_shop_button"},
     {185, 122, 33, 35, 0, 198, 122}},
    {"obj_items_windows_screen",
     "spr_items_windows_screen",
     ShopList::items,
     {"obj_characters_shop_button", "obj_items_shop_button_off", "obj_more_shop_button"},
     {63, 122, 33, 35, 2, 198, 122}},
    {"obj_more_items_windows",
     "spr_more_items_windows",
     ShopList::boosters,
     {"obj_characters_shop_button", "obj_items_shop_button", "obj_more_shop_button_off"},
     {185, 135, 50, 51, 0, 211, 136}},
}};

// The rows of a list, top first; null is the item shop's "normal" row.
std::vector<const CatalogueEntry*> rows_of(ShopList list);

// What a window creates, in order: the frame, then the row buttons.
struct ListCreation {
    TypeId type;
    double x, y;
};
std::vector<ListCreation> creations_of(const ShopWindowKind& kind, const TypeRegistry& types);

class ShopListWindow : public GameObject {
public:
    ShopListWindow(const ShopWindowKind& kind, std::shared_ptr<const std::vector<ListCreation>> creations);
    void on_create() override;
    void on_draw() override;

private:
    void draw_picture();
    void draw_previews(double fruit, const std::function<bool(size_t)>& in_view);

    const ShopWindowKind* kind_;
    std::shared_ptr<const std::vector<ListCreation>> creations_;
    std::vector<const CatalogueEntry*> rows_;
};

}  // namespace qv
