// Small round buttons that change the steering or leave the game for an
// outside page: the two control-mode looks, the bird and "f" social buttons
// and the wide SHARE button. The social pictures are our own generic marks.
#include <cmath>
#include <numbers>

#include "builders.hpp"
#include "frontend_shapes.hpp"

namespace art {

namespace {

constexpr int control_size = 84, social_size = 72;
constexpr int share_w = 200, share_h = 64;
constexpr Rgba control_blue = hex(0x3a8ef0);

// A little phone: dark rim, light screen, a home dot.
void phone(cairo_t* cr, double cx, double cy, double w, double h) {
    rounded_rect_path(cr, cx - w / 2, cy - h / 2, w, h, w * 0.22);
    fill_outline(cr, hex(0x3d3a5c), 2.8);
    rounded_rect_path(cr, cx - w / 2 + 3.5, cy - h / 2 + 5, w - 7, h - 13, 2.5);
    fill_vertical(cr, cy - h / 2, cy + h / 2, hex(0xd9f4ff), hex(0x8fd0f5));
    ellipse_path(cr, cx, cy + h / 2 - 4, 1.8, 1.8);
    set_color(cr, hex(0xffffff, 0.8));
    cairo_fill(cr);
}

// A curved arrow along a circle of radius r about (cx, cy), from angle a0 to
// a1 (radians), with its head at a1.
void curved_arrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        cairo_new_path(cr);
        if (a1 > a0)
            cairo_arc(cr, cx, cy, r, a0, a1);
        else
            cairo_arc_negative(cr, cx, cy, r, a0, a1);
        set_color(cr, pass == 0 ? ink : hex(0xffffff));
        cairo_set_line_width(cr, pass == 0 ? 8 : 3.5);
        cairo_stroke(cr);
        // the head points along the arc's direction at its end
        const double dir = a1 > a0 ? 1 : -1;
        const double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
        const double tx = -std::sin(a1) * dir, ty = std::cos(a1) * dir;  // tangent
        const double nx = std::cos(a1), ny = std::sin(a1);               // outward normal
        cairo_move_to(cr, hx + tx * 8, hy + ty * 8);
        cairo_line_to(cr, hx + nx * 6, hy + ny * 6);
        cairo_line_to(cr, hx - nx * 6, hy - ny * 6);
        cairo_close_path(cr);
        if (pass == 0) {
            cairo_set_line_width(cr, 4.5);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void tilt_face(cairo_t* cr) {
    const double c = control_size / 2.0, fy = c - button_lip / 2;
    round_button_face(cr, c, c, 38, control_blue);
    constexpr double pi = std::numbers::pi;
    curved_arrow(cr, c, fy + 6, 27, pi * 1.04, pi * 1.3);
    curved_arrow(cr, c, fy + 6, 27, pi * 1.96, pi * 1.7);
    cairo_save(cr);
    cairo_translate(cr, c, fy + 6);
    cairo_rotate(cr, -0.35);
    phone(cr, 0, 0, 24, 38);
    cairo_restore(cr);
}

void touch_face(cairo_t* cr) {
    const double c = control_size / 2.0, fy = c - button_lip / 2;
    round_button_face(cr, c, c, 38, hex(0xff8a3a));
    // the screen in two halves, the left one lit where the finger presses
    rounded_rect_path(cr, c - 21, fy - 22, 42, 42, 7);
    fill_outline(cr, hex(0x3d3a5c), 2.8);
    rounded_rect_path(cr, c - 17, fy - 18, 16, 34, 3);
    set_color(cr, hex(0xfff3a0));
    cairo_fill(cr);
    rounded_rect_path(cr, c + 1, fy - 18, 16, 34, 3);
    set_color(cr, hex(0x9fd8f8));
    cairo_fill(cr);
    for (double r : {5.0, 9.0}) {
        ellipse_path(cr, c - 9, fy - 6, r, r * 0.7);
        stroke_ink(cr, 1.5, hex(0xff8a3a, 1 - r / 12));
    }
    pointing_hand(cr, c - 9, fy - 7, 0.5);
}

void bird_face(cairo_t* cr) {
    const double c = social_size / 2.0;
    round_button_face(cr, c, c, 32, hex(0x38b6f2));
    bird_icon(cr, c + 1, c - 3, 0.95);
}

void f_face(cairo_t* cr, const FontFace& face) {
    const double c = social_size / 2.0;
    round_button_face(cr, c, c, 32, hex(0x2f4f9e));
    label(cr, face, "f", c + 1, c - 2, 50, 40, 3);
}

void share_face(cairo_t* cr, const FontFace& face) {
    raised_button(cr, 5, 4, share_w - 10, share_h - 8, 24, hex(0x38b6f2));
    const double cy = 4 + (share_h - 8 - button_lip) / 2;
    bird_icon(cr, 42, cy, 0.85);
    label(cr, face, "SHARE", 120, cy, 32, 110, 3);
}

}  // namespace

void add_link_button_sprites(SpriteList& out, const FontFace& text_face) {
    const int c = control_size / 2, s = social_size / 2;
    SpriteArt tilt = whole_box_sprite("spr_tilt_touch_control_button", control_size, control_size, c, c);
    draw_images(tilt, 1, [](cairo_t* cr, int) { tilt_face(cr); });
    out.push_back(std::move(tilt));
    SpriteArt touch = whole_box_sprite("spr_touch_control_button", control_size, control_size, c, c);
    draw_images(touch, 1, [](cairo_t* cr, int) { touch_face(cr); });
    out.push_back(std::move(touch));

    SpriteArt bird = whole_box_sprite("spr_twiter_button", social_size, social_size, s, s);
    draw_images(bird, 1, [](cairo_t* cr, int) { bird_face(cr); });
    out.push_back(std::move(bird));
    SpriteArt f = whole_box_sprite("spr_facebook_button", social_size, social_size, s, s);
    draw_images(f, 1, [&](cairo_t* cr, int) { f_face(cr, text_face); });
    out.push_back(std::move(f));

    SpriteArt share = whole_box_sprite("spr_send_to_twitter_score_button", share_w, share_h, share_w / 2, share_h / 2);
    draw_images(share, 1, [&](cairo_t* cr, int) { share_face(cr, text_face); });
    out.push_back(std::move(share));
}

}  // namespace art
