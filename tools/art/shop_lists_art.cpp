// The pictures of the three shop lists: one card per row with a round well
// on its left, where the character list shows each fruit, the item list's
// previews stand and the booster list shows the jetpack and the shield; and
// the 19 accessory pictures.
#include <string>

#include "builders.hpp"
#include "frontend_shapes.hpp"
#include "fruit_drawing.hpp"
#include "shop_art.hpp"

namespace art {

namespace {

constexpr int list_w = 480;
constexpr double card_x = 12, card_w = 456, card_h = 112, well_x = 94, well_r = 44;

// A row card from `top`; the row's picture stands in the well at (94, well_y).
// Flat fills, not gradients: the lists are the largest pictures of the atlas,
// and flat colour packs several times smaller, which keeps the browser
// build's download within its budget.
void row_card(cairo_t* cr, double top, double h, double well_y, Rgba tint) {
    constexpr double radius = 22;
    rounded_rect_path(cr, card_x + 3, top + 7, card_w, h, radius);
    set_color(cr, with_alpha(ink, 0.35));
    cairo_fill(cr);
    rounded_rect_path(cr, card_x, top, card_w, h, radius);
    fill_outline(cr, lighter(tint, 0.2), 4);
    rounded_rect_path(cr, card_x + 7, top + 7, card_w - 14, h - 14, radius - 5);
    stroke_ink(cr, 2, with_alpha(darker(tint, 0.25), 0.8));
    ellipse_path(cr, well_x, well_y, well_r, well_r);
    fill_outline(cr, hex(0xeef6ff), 3);
}

// The card colours run through the row order so neighbouring rows differ.
Rgba card_tint(int k) {
    constexpr Rgba tints[] = {hex(0xfff6e0), hex(0xeaf6ff), hex(0xf2ffe8), hex(0xfff0f6)};
    return tints[k % 4];
}

void character_list(cairo_t* cr) {
    for (int k = 0; k < 7; ++k) {
        const double top = 155 + 122.0 * k, well_y = 204 + 122.0 * k;
        row_card(cr, top, card_h, well_y, card_tint(k));
        cairo_save(cr);
        cairo_translate(cr, well_x - 32, well_y - 32);
        draw_fruit(cr, fruit_looks[static_cast<size_t>(k)], Pose{}, Expression::normal);
        cairo_restore(cr);
    }
}

void item_list(cairo_t* cr) {
    for (int k = 0; k < 20; ++k) row_card(cr, 33 + 122.0 * k, card_h, 82 + 122.0 * k, card_tint(k));
}

void jetpack_picture(cairo_t* cr, double cx, double cy) {
    for (double side : {-1.0, 1.0}) {
        rounded_rect_path(cr, cx + side * 11 - 9, cy - 24, 18, 40, 9);
        fill_vertical(cr, cy - 24, cy + 16, hex(0xd8dde8), hex(0x8a93a8));
        stroke_ink(cr, 3);
        cairo_move_to(cr, cx + side * 11 - 7, cy + 16);
        cairo_line_to(cr, cx + side * 11, cy + 34);
        cairo_line_to(cr, cx + side * 11 + 7, cy + 16);
        cairo_close_path(cr);
        fill_outline(cr, hex(0xffa21a), 2.4);
    }
    rounded_rect_path(cr, cx - 6, cy - 16, 12, 22, 3);
    fill_outline(cr, hex(0xe8403a), 2.6);
    highlight(cr, cx - 14, cy - 14, 2.5, 6, 0);
}

void shield_picture(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx, cy - 30);
    cairo_curve_to(cr, cx + 14, cy - 22, cx + 24, cy - 22, cx + 26, cy - 20);
    cairo_curve_to(cr, cx + 26, cy + 6, cx + 16, cy + 22, cx, cy + 32);
    cairo_curve_to(cr, cx - 16, cy + 22, cx - 26, cy + 6, cx - 26, cy - 20);
    cairo_curve_to(cr, cx - 24, cy - 22, cx - 14, cy - 22, cx, cy - 30);
    cairo_close_path(cr);
    fill_radial(cr, cx - 8, cy - 14, 44, hex(0x9fe8ff), hex(0x2a7ae8));
    stroke_ink(cr, 3);
    star_icon(cr, cx, cy, 0.55, hex(0xffffff));
}

void booster_list(cairo_t* cr) {
    for (int k = 0; k < 2; ++k) {
        const double top = 155 + 135.0 * k, well_y = 215 + 135.0 * k;
        row_card(cr, top, 122, well_y, card_tint(k));
        (k == 0 ? jetpack_picture : shield_picture)(cr, well_x, well_y);
    }
}

}  // namespace

void add_shop_list_sprites(SpriteList& out) {
    struct List {
        const char* name;
        int bands;  // the picture is cut into this many bands of list_band px, top first
        void (*draw)(cairo_t*);
    };
    for (const List& l :
         {List{"spr_character_windows_screen", 2, character_list}, List{"spr_items_windows_screen", 4, item_list},
          List{"spr_more_items_windows", 1, booster_list}}) {
        SpriteArt s = sprite_shape(l.name, list_w, shop_list_band, 0, 0);
        draw_images(s, l.bands, [&](cairo_t* cr, int band) {
            cairo_translate(cr, 0, -band * shop_list_band);
            l.draw(cr);
        });
        out.push_back(std::move(s));
    }
    for (const AccessoryArt& a : accessory_arts) {
        SpriteArt s =
            sprite_shape(std::string(a.name), accessory_size, accessory_size, accessory_size / 2, accessory_size / 2);
        draw_images(s, a.images, [&](cairo_t* cr, int i) { a.draw(cr, i); });
        out.push_back(std::move(s));
    }
}

}  // namespace art
