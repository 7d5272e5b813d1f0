// The first-run name entry: the veil, the ENTER YOUR NAME panel with its
// text field, the keyboard's base plate, one key cap, the OK button and the
// bouncing fruit shown while the game checks for a saved name.
#include <cmath>
#include <numbers>
#include <tuple>

#include "builders.hpp"
#include "frontend_shapes.hpp"
#include "fruit_drawing.hpp"

namespace art {

namespace {

constexpr int screen_w = 480, screen_h = 854;
constexpr int box_w = 480, box_h = 260;
// The name is written centred on the panel's y 197 (screen y 352).
constexpr double field_cy = 197, field_w = 360, field_h = 70;
constexpr int ground_w = 480, ground_h = 300;
// Key rows stand 48.4 px apart from 16 px below the plate's top, 44 px tall.
// A key is drawn 30 px wide at the left of its 44 px tap square, so the rows
// of ten and nine keys end inside the plate (the last square reaches past
// the screen's edge) and every tap on a drawn key types it.
constexpr double first_row = 16, row_pitch = 48.4, key_size = 44;
constexpr int key_w = 30;
constexpr int key_rows = 5;
constexpr int ok_w = 180, ok_h = 64;
constexpr int waiting_size = 120, waiting_images = 4;

void name_box(cairo_t* cr, const FontFace& face) {
    // two fruits peek over the panel's top edge
    for (auto [fruit, x, tilt] : {std::tuple{size_t{0}, 70.0, -0.3}, std::tuple{size_t{1}, 410.0, 0.3}}) {
        cairo_save(cr);
        cairo_translate(cr, x, 28);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, 0.9, 0.9);
        cairo_translate(cr, -32, -32);
        draw_fruit(cr, fruit_looks[fruit], Pose{}, Expression::excited, 0.5);
        cairo_restore(cr);
    }
    header_panel(cr, 16, 50, box_w - 32, box_h - 58, 32, 68, hex(0x3ab8ff));
    label(cr, face, "ENTER YOUR NAME", box_w / 2.0, 50 + 32, 36, box_w - 90, 3.5);
    inset_well(cr, (box_w - field_w) / 2, field_cy - field_h / 2, field_w, field_h, 22, hex(0x5a4a9a));
}

// The whole screen's width: the keys reach to x 475.6.
void ground_plate(cairo_t* cr) {
    rounded_rect_path(cr, 1.5, 3, ground_w - 3, ground_h - 6, 30);
    fill_vertical(cr, 0, ground_h, hex(0x6a5aa8), hex(0x3d3270));
    stroke_ink(cr, 3);
    cairo_save(cr);
    rounded_rect_path(cr, 1.5, 3, ground_w - 3, ground_h - 6, 30);
    cairo_clip(cr);
    // a soft groove behind each row of keys
    for (int r = 0; r < key_rows; ++r) {
        rounded_rect_path(cr, -20, first_row + r * row_pitch - 2, ground_w + 40, key_size + 4, 12);
        set_color(cr, hex(0x000000, 0.14));
        cairo_fill(cr);
    }
    rounded_rect_path(cr, 30, 8, ground_w - 60, 5, 2.5);
    set_color(cr, hex(0xffffff, 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
}

// A plain key: the game writes the key's letter in the middle of its face.
void key_cap(cairo_t* cr) {
    rounded_rect_path(cr, 1.5, 4.5, key_w - 3, key_size - 6, 8);
    fill_outline(cr, hex(0x2a6ab8), 2.5);
    rounded_rect_path(cr, 1.5, 1.5, key_w - 3, key_size - 7, 8);
    fill_vertical(cr, 1.5, key_size - 5, hex(0x7cc4ff), hex(0x4a96e8));
    stroke_ink(cr, 2.5);
}

// The delete key's label: a left-pointing key outline with a cross in it.
void backspace_icon(cairo_t* cr) {
    cairo_move_to(cr, 2, 9);
    cairo_line_to(cr, 8, 2.5);
    cairo_line_to(cr, 21.5, 2.5);
    cairo_line_to(cr, 21.5, 15.5);
    cairo_line_to(cr, 8, 15.5);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xffffff), 2.5);
    for (auto [x0, y0, x1, y1] : {std::tuple{10.5, 5.5, 17.5, 12.5}, std::tuple{17.5, 5.5, 10.5, 12.5}}) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    set_color(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void ok_face(cairo_t* cr, const FontFace& face) {
    const Rgba green = hex(0x4ccf5a);
    raised_button(cr, 5, 4, ok_w - 10, ok_h - 8, 26, green);
    const double cy = 4 + (ok_h - 8 - button_lip) / 2;
    cairo_move_to(cr, 42, cy);
    cairo_line_to(cr, 52, cy + 10);
    cairo_line_to(cr, 68, cy - 10);
    set_color(cr, ink);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    set_color(cr, hex(0xffffff));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    label(cr, face, "OK", 112, cy, 40, 80, 3.5);
}

// One hop of a fruit: squashed on the ground at image 0, highest half way.
void waiting_fruit(cairo_t* cr, int image) {
    const double t = static_cast<double>(image) / waiting_images;
    const double height = std::sin(std::numbers::pi * t);
    const double ground = 110, hop = 30, scale = 1.15;
    ellipse_path(cr, waiting_size / 2.0, ground, 30 - height * 12, 6 - height * 2);
    set_color(cr, with_alpha(ink, 0.3 - height * 0.12));
    cairo_fill(cr);
    const Pose pose = image == 0 ? Pose{1.14, 0.86} : Pose{1 - 0.07 * (1 - height), 1 + 0.07 * (1 - height)};
    cairo_save(cr);
    cairo_translate(cr, waiting_size / 2.0, ground - 64 * scale / 2 - height * hop + 2);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -32, -32);
    draw_fruit(cr, fruit_looks[0], pose, image == 0 ? Expression::happy : Expression::excited, t);
    cairo_restore(cr);
}

}  // namespace

void add_name_entry_sprites(SpriteList& out, const FontFace& text_face) {
    SpriteArt cover = sprite_shape("spr_keyboard_transparent", screen_w, screen_h, 0, 0);
    draw_images(cover, 1, [](cairo_t* cr, int) { veil(cr, screen_w, screen_h, 0.45); });
    out.push_back(std::move(cover));

    SpriteArt box = sprite_shape("spr_keybord_box_text", box_w, box_h, 0, 0);
    draw_images(box, 1, [&](cairo_t* cr, int) { name_box(cr, text_face); });
    out.push_back(std::move(box));

    SpriteArt ground = sprite_shape("spr_keyboard_ground", ground_w, ground_h, 0, 0);
    draw_images(ground, 1, [](cairo_t* cr, int) { ground_plate(cr); });
    out.push_back(std::move(ground));

    // drawn at the key's position; it and its tap square start 10 px to the right
    SpriteArt key = sprite_shape("spr_keyboard_button", key_w, 44, -10, 0, full_box(key_w, 44));
    draw_images(key, 1, [](cairo_t* cr, int) { key_cap(cr); });
    out.push_back(std::move(key));

    // drawn centred on the delete key's face
    SpriteArt backspace = sprite_shape("spr_keyboard_backspace", 24, 18, 12, 9);
    draw_images(backspace, 1, [](cairo_t* cr, int) { backspace_icon(cr); });
    out.push_back(std::move(backspace));

    SpriteArt ok = whole_box_sprite("spr_keyboard_button_ok", ok_w, ok_h, ok_w / 2, ok_h / 2);
    draw_images(ok, 1, [&](cairo_t* cr, int) { ok_face(cr, text_face); });
    out.push_back(std::move(ok));

    // drawn at (0, 0), so the fruit hops in the middle of the screen
    SpriteArt waiting = sprite_shape("spr_loading_game_new_player", waiting_size, waiting_size, -180, -367);
    draw_images(waiting, waiting_images, waiting_fruit);
    out.push_back(std::move(waiting));
}

}  // namespace art
