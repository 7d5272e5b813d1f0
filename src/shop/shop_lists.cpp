/*
 * Turns the catalogue into the rows of a shop list and uses that order twice: to list the objects
 * a window creates, and to draw names, prices and previews. Since creations_of and the window's
 * constructor both go through rows_of, index k means the same row for a button and its name. The
 * creation list is built beforehand and walked in on_create; drawing reads ownership and the
 * chosen fruit from the globals every frame, so a change there shows without rebuilding the rows.
 */
#include "shop/shop_lists.hpp"

#include <functional>
#include <stdexcept>

#include "core/number_text.hpp"
#include "shop/accessory_drawing.hpp"

namespace qv {

namespace {

constexpr int items_tab_strips = 6;
constexpr double items_tab_strip_y = 1734;  // 37 px above the name of row 14
constexpr double preview_x = 94, preview_y = 82;
// How far a row's drawing reaches around its name: the preview's hat above,
// the price tag and the preview's foot below.
constexpr double row_reach_above = 40, row_reach_below = 100;

// A name the registry lacks throws while the creation list is being built, so a misspelt type
// never gets as far as on_create.
TypeId known_type(const TypeRegistry& types, const char* name) {
    TypeId t = types.find(name);
    if (t == no_type) throw std::logic_error(std::string("the shop needs the type ") + name);
    return t;
}

}  // namespace

std::vector<const CatalogueEntry*> rows_of(ShopList list) {
    std::vector<const CatalogueEntry*> rows;
    auto add_group = [&rows](Group g) {
        for (const CatalogueEntry& e : catalogue)
            if (e.group == g) rows.push_back(&e);
    };
    switch (list) {
        case ShopList::characters: add_group(Group::fruit); break;
        case ShopList::boosters: add_group(Group::booster); break;
        case ShopList::items:
            // Slot 0 stays null and each accessory lands at its item_row, whatever its place in
            // the catalogue. The index is not checked, so item_row must not exceed
            // accessory_count.
            rows.assign(accessory_count + 1, nullptr);
            for (const CatalogueEntry& e : catalogue)
                if (e.item_row > 0) rows[static_cast<size_t>(e.item_row)] = &e;
            break;
    }
    return rows;
}

std::vector<ListCreation> creations_of(const ShopWindowKind& kind, const TypeRegistry& types) {
    std::vector<ListCreation> out;
    out.push_back({known_type(types, "obj_shop_player_coins"), 0, 0});
    for (const char* tab : kind.tabs) out.push_back({known_type(types, tab), 0, 0});
    out.push_back({known_type(types, "obj_shop_Back_button"), 0, 0});
    const ListLayout& l = kind.layout;
    double y = l.button_y;
    for (const CatalogueEntry* e : rows_of(kind.list)) {
        // The null row has no entry to ask, so it is tested first; an entry without a buy_type
        // gets its select_type.
        const char* type = !e ? "obj_select_no_items_button" : e->buy_type ? e->buy_type : e->select_type;
        out.push_back({known_type(types, type), row_button_x, y});
        // For boosters the first two buttons fall at 211 and 347, a step of 136 where the names
        // step by 135.
        y += l.button_pitch;
    }
    return out;
}

// The kind is kept by address, so it must outlive the window, as the entries of shop_window_kinds
// do.
ShopListWindow::ShopListWindow(const ShopWindowKind& kind, std::shared_ptr<const std::vector<ListCreation>> creations)
    : kind_(&kind), creations_(std::move(creations)), rows_(rows_of(kind.list)) {}

void ShopListWindow::on_create() {
    image_speed = 0;  // the picture's images are its bands, not an animation
    for (const ListCreation& c : *creations_) engine().create(c.type, c.x, c.y);
}

void ShopListWindow::on_draw() {
    Engine& e = engine();
    const GameGlobals& g = globals();
    const ListLayout& l = kind_->layout;
    draw_picture();
    if (kind_->list == ShopList::items)
        for (int j = 0; j < items_tab_strips; ++j)
            e.draw_sprite(sprites().spr_items_shop_tabs, image_index, x, y + items_tab_strip_y + l.name_pitch * j);

    // Only the rows in view are drawn: the others would be cut off anyway.
    const RoomView& v = e.view();
    // With the item shop's window at y 0, row 2 has its name at 63 + 2 * 122 = 307 and reaches
    // from 267 to 407, so it is skipped once the view's top is at 407.
    auto in_view = [&](size_t k) {
        const double name_y = y + l.name_y + l.name_pitch * k;
        return name_y + row_reach_below > v.y && name_y - row_reach_above < v.y + v.height;
    };
    DrawState& d = e.draw_state();
    d.colour = c_white;
    d.font = static_cast<FontId>(g.Txt_font);
    for (size_t k = 0; k < rows_.size(); ++k)
        if (in_view(k))
            e.draw_text_within(x + row_name_x, y + l.name_y + l.name_pitch * k, rows_[k] ? rows_[k]->text : "normal",
                               row_name_width);

    d.font = static_cast<FontId>(g.Txt_number_font);
    for (size_t k = 0; k < rows_.size(); ++k) {
        const CatalogueEntry* row = rows_[k];
        // The null tests must come before the flag is read through row->owned.
        if (!row || !row->owned || g.*row->owned != 0 || !in_view(k)) continue;
        // In the item shop, row 1 has its name at 185, its price at 218 and its coin at 220 below
        // the window's y.
        const double name_y = y + l.name_y + l.name_pitch * k + (k + 1 == rows_.size() ? l.last_price_drop : 0);
        e.draw_text(x + price_x, name_y + l.price_dy, number_text(row->price));
        e.draw_sprite(sprites().spr_coin_normal, image_index, x + price_coin_x, name_y + l.coin_dy);
    }
    if (kind_->list == ShopList::items) draw_previews(g.fruit_character_skin, in_view);
}

// The picture is kept as bands, top first, one image each.
void ShopListWindow::draw_picture() {
    Engine& e = engine();
    if (!e.sprites().valid(sprite_index)) return;
    const Sprite& picture = e.sprites().get(sprite_index);
    for (int band = 0; band < picture.image_count(); ++band)
        e.draw_sprite(sprite_index, band, x, y + double(picture.height) * band);
}

void ShopListWindow::draw_previews(double fruit, const std::function<bool(size_t)>& in_view) {
    const FruitSprites* body = sprites().fruit(fruit);
    if (!body) return;
    Engine& e = engine();
    for (size_t k = 0; k < rows_.size(); ++k) {
        if (!in_view(k)) continue;
        const double py = y + preview_y + kind_->layout.name_pitch * k;
        e.draw_sprite(body->normal, image_index, x + preview_x, py);
        // Drawn after the body so that it lies on top; the null row shows the bare fruit.
        if (rows_[k])
            draw_accessory_preview(e, sprites(), static_cast<int>(fruit), *rows_[k], image_index, x + preview_x, py);
    }
}

}  // namespace qv
