// The shop's frame and buttons: the three tabs in both forms (the current
// screen's tab lit and sunk), the round back button with its pressed glow,
// the buy and select buttons in their plain and chosen looks, the "NEW" tab
// of the item list, and one shop background per world skin.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "builders.hpp"
#include "coin_art.hpp"
#include "frontend_shapes.hpp"
#include "shop_art.hpp"
#include "world_palette.hpp"

namespace art {

namespace {

constexpr int tab_w = 144, tab_h = 66;
constexpr int back_size = 110;
constexpr int row_button_w = 128, row_button_h = 52;
constexpr int screen_w = 480, screen_h = 854;

// ---- tabs
struct Tab {
    const char* name;
    const char* text;
    Rgba colour;
    void (*icon)(cairo_t*, double, double);
};

void fruit_icon(cairo_t* cr, double cx, double cy) {
    ellipse_path(cr, cx, cy + 2, 11, 10);
    fill_outline(cr, hex(0xff4f5e), 2.5);
    cairo_move_to(cr, cx, cy - 7);
    cairo_line_to(cr, cx + 2, cy - 13);
    stroke_ink(cr, 2.5);
    highlight(cr, cx - 4, cy - 2, 3, 2, -35);
}
void hat_icon_small(cairo_t* cr, double cx, double cy) { hat_icon(cr, cx, cy, 0.55); }
void bolt_icon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx + 3, cy - 14);
    cairo_line_to(cr, cx - 8, cy + 2);
    cairo_line_to(cr, cx - 1, cy + 2);
    cairo_line_to(cr, cx - 4, cy + 14);
    cairo_line_to(cr, cx + 8, cy - 3);
    cairo_line_to(cr, cx + 1, cy - 3);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xffe14a), 2.5);
}

const std::array<Tab, 3> tabs{{
    {"spr_characters_shop_button", "FRUITS", hex(0xff7a45), fruit_icon},
    {"spr_items_shop_button", "ITEMS", hex(0x9a6bff), hat_icon_small},
    {"spr_more_shop_button", "BOOST", hex(0x2fb5e8), bolt_icon},
}};

// A tappable tab is raised; the current screen's tab is sunk, lit, and
// carries a little pointer under it.
void tab_face(cairo_t* cr, const FontFace& face, const Tab& t, bool current) {
    Rgba c = current ? lighter(t.colour, 0.2) : darker(t.colour, 0.12);
    const double sink = raised_button(cr, 4, 3, tab_w - 8, tab_h - 12, 16, c, {current, current ? 0.6 : 0});
    const double cy = 3 + sink + (tab_h - 12 - button_lip) / 2;
    t.icon(cr, 28, cy);
    label(cr, face, t.text, 88, cy, 24, 90, 3);
    if (current) {
        cairo_move_to(cr, tab_w / 2.0 - 9, tab_h - 9);
        cairo_line_to(cr, tab_w / 2.0 + 9, tab_h - 9);
        cairo_line_to(cr, tab_w / 2.0, tab_h - 1);
        cairo_close_path(cr);
        fill_outline(cr, hex(0xffffff), 2);
    }
}

// ---- the back button: a round face with an arrow pointing left
void back_face(cairo_t* cr, Press press) {
    const Rgba colour = hex(0xff5a5a);
    const double sink = raised_button(cr, 8, 8, back_size - 16, back_size - 14, (back_size - 16) / 2.0, colour, press);
    const double cx = back_size / 2.0, cy = 8 + sink + (back_size - 14 - button_lip) / 2;
    cairo_move_to(cr, cx - 24, cy);
    cairo_line_to(cr, cx - 2, cy - 20);
    cairo_line_to(cr, cx - 2, cy - 9);
    cairo_line_to(cr, cx + 22, cy - 9);
    cairo_line_to(cr, cx + 22, cy + 9);
    cairo_line_to(cr, cx - 2, cy + 9);
    cairo_line_to(cr, cx - 2, cy + 20);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_outline(cr, hex(0xffffff), 3.5);
}

// ---- row buttons
void tick(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 9, cy);
    cairo_line_to(cr, cx - 2, cy + 7);
    cairo_line_to(cr, cx + 10, cy - 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 8);
    set_color(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    set_color(cr, hex(0xffffff));
    cairo_stroke(cr);
}

struct RowButton {
    const char* name;
    const char* text;
    Rgba colour;
    enum Icon { none, coin, check, glasses, hat } icon;
};

const std::array<RowButton, 7> row_buttons{{
    {"spr_buy_button", "BUY", hex(0x45c95a), RowButton::coin},
    {"spr_select_button", "SELECT", hex(0x3a9cf0), RowButton::none},
    {"spr_select_item_glasses_button", "WEAR", hex(0x3a9cf0), RowButton::glasses},
    {"spr_select_item_hat_button", "WEAR", hex(0x3a9cf0), RowButton::hat},
    {"spr_selected_button", "CHOSEN", hex(0xffb22e), RowButton::check},
    {"spr_selected_item_glasses_button", "ON", hex(0xb46bff), RowButton::glasses},
    {"spr_selected_item_hat_button", "ON", hex(0xff7a45), RowButton::hat},
}};

void row_button_face(cairo_t* cr, const FontFace& face, const RowButton& b) {
    const bool chosen = std::string(b.name).find("selected") != std::string::npos;
    const double sink = raised_button(cr, 3, 3, row_button_w - 6, row_button_h - 6, 18, b.colour, {chosen, 0.5});
    const double cy = 3 + sink + (row_button_h - 6 - button_lip) / 2;
    double text_cx = row_button_w / 2.0;
    switch (b.icon) {
        case RowButton::none: break;
        case RowButton::coin:
            draw_coin(cr, 26, cy, 12, 1);
            text_cx = 78;
            break;
        case RowButton::glasses:
            glasses_icon(cr, 28, cy, 0.55);
            text_cx = 82;
            break;
        case RowButton::hat:
            hat_icon(cr, 28, cy, 0.5);
            text_cx = 82;
            break;
        case RowButton::check:
            tick(cr, 24, cy);
            text_cx = 76;
            break;
    }
    if (chosen && b.icon != RowButton::check) tick(cr, row_button_w - 24, cy);
    const double room = b.icon == RowButton::none ? row_button_w - 24 : chosen ? 44 : 80;
    if (chosen && b.icon != RowButton::check) text_cx = 62;
    label(cr, face, b.text, text_cx, cy, 24, room, 3);
}

// ---- the "NEW" tab over the last six rows of the item list: on the row's top
// edge above the button, right of where the longest name ends
void new_tab(cairo_t* cr, const FontFace& face) {
    rounded_rect_path(cr, 356, 2, 92, 30, 10);
    fill_vertical(cr, 2, 32, hex(0xff6f9a), hex(0xe0356a));
    stroke_ink(cr, 3);
    star_icon(cr, 373, 17, 0.42);
    label(cr, face, "NEW", 412, 17, 20, 54, 2.5);
}

// ---- the awning behind the purse and the tabs: part of each shop background,
// and its band alone is the frame's header, which the list scrolls under
constexpr double awning_h = 140;
constexpr int header_h = 142;  // the band and its bottom line

void awning(cairo_t* cr, const WorldPalette& p) {
    for (int k = 0; k < 8; ++k) {
        cairo_rectangle(cr, k * 60.0, 0, 60, awning_h);
        set_color(cr, k % 2 ? darker(p.slab, 0.35) : darker(p.slab_dark, 0.2));
        cairo_fill(cr);
        cairo_arc(cr, k * 60.0 + 30, awning_h, 30, 0, std::numbers::pi);
        set_color(cr, k % 2 ? darker(p.slab, 0.35) : darker(p.slab_dark, 0.2));
        cairo_fill_preserve(cr);
        stroke_ink(cr, 3);
    }
    cairo_move_to(cr, 0, awning_h);
    cairo_line_to(cr, screen_w, awning_h);
    stroke_ink(cr, 3);
    cairo_rectangle(cr, 0, 0, screen_w, awning_h);
    set_color(cr, hex(0x000000, 0.18));
    cairo_fill(cr);
}

// ---- the shop backgrounds: the skin's sky, a striped awning and shelves of
// soft motif shapes, quiet enough that white text reads over them
void shop_background(cairo_t* cr, const WorldPalette& p) {
    cairo_rectangle(cr, 0, 0, screen_w, screen_h);
    fill_vertical(cr, 0, screen_h, p.sky_top, p.sky_bottom);
    cairo_new_path(cr);
    // diagonal bands of the skin's colours
    cairo_save(cr);
    for (int k = -6; k < 16; ++k) {
        const double x0 = k * 70.0;
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + 34, 0);
        cairo_line_to(cr, x0 + 34 - screen_h * 0.5, screen_h);
        cairo_line_to(cr, x0 - screen_h * 0.5, screen_h);
        cairo_close_path(cr);
    }
    set_color(cr, with_alpha(p.far, 0.22));
    cairo_fill(cr);
    cairo_restore(cr);
    // motif dots scattered in a fixed pattern
    for (int i = 0; i < 26; ++i) {
        const double x = std::fmod(i * 137.0 + 40, screen_w), y = 150 + std::fmod(i * 251.0, screen_h - 170);
        const double r = 6 + (i % 4) * 3;
        ellipse_path(cr, x, y, r, r);
        set_color(cr, with_alpha(i % 2 ? p.accent : p.accent2, 0.28));
        cairo_fill(cr);
    }
    awning(cr, p);
}

}  // namespace

void add_shop_frame_sprites(SpriteList& out, const FontFace& text_face) {
    for (const Tab& t : tabs)
        for (bool current : {false, true}) {
            SpriteArt s = whole_box_sprite(std::string(t.name) + (current ? "_off" : ""), tab_w, tab_h, 0, 0);
            draw_images(s, 1, [&](cairo_t* cr, int) { tab_face(cr, text_face, t, current); });
            out.push_back(std::move(s));
        }

    SpriteArt back = whole_box_sprite("spr_shop_Back_button", back_size, back_size, 0, 0);
    draw_images(back, 1, [](cairo_t* cr, int) { back_face(cr, {}); });
    out.push_back(std::move(back));
    SpriteArt pressed = whole_box_sprite("spr_back_button_back", back_size, back_size, 0, 0);
    // One still image, as every pressed look of the game.
    draw_images(pressed, 1, [](cairo_t* cr, int) { back_face(cr, {true, 1.0}); });
    out.push_back(std::move(pressed));

    for (const RowButton& b : row_buttons) {
        SpriteArt s = whole_box_sprite(b.name, row_button_w, row_button_h, 0, 0);
        draw_images(s, 1, [&](cairo_t* cr, int) { row_button_face(cr, text_face, b); });
        out.push_back(std::move(s));
    }

    SpriteArt strip = sprite_shape("spr_items_shop_tabs", screen_w, 36, 0, 0);
    draw_images(strip, 1, [&](cairo_t* cr, int) { new_tab(cr, text_face); });
    out.push_back(std::move(strip));

    for (const WorldPalette& p : world_palettes) {
        const int skin = static_cast<int>(p.world);
        std::string name = skin == 1 ? "spr_background_shop" : "spr_background_shop_world" + std::to_string(skin);
        SpriteArt s =
            sprite_shape(name, screen_w / shop_background_scale, (screen_h + 1) / shop_background_scale, 0, 0);
        draw_images(s, 1, [&](cairo_t* cr, int) {
            cairo_scale(cr, 1.0 / shop_background_scale, 1.0 / shop_background_scale);
            shop_background(cr, p);
        });
        out.push_back(std::move(s));

        SpriteArt header = sprite_shape("spr_shop_header_" + std::to_string(skin), screen_w / shop_background_scale,
                                        header_h / shop_background_scale, 0, 0);
        draw_images(header, 1, [&](cairo_t* cr, int) {
            cairo_scale(cr, 1.0 / shop_background_scale, 1.0 / shop_background_scale);
            cairo_rectangle(cr, 0, 0, screen_w, header_h);
            cairo_clip(cr);
            awning(cr, p);
        });
        out.push_back(std::move(header));
    }
}

}  // namespace art
