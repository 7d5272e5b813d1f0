// The maker's promotional banner on the title screen: the card shown until
// the downloaded picture arrives, the frame with its AD badge, the loading
// spinner and the round close button.
#include <array>
#include <cmath>
#include <numbers>

#include "builders.hpp"
#include "coin_art.hpp"
#include "frontend_shapes.hpp"
#include "fruit_drawing.hpp"

namespace art {

namespace {

constexpr int card_w = 400, card_h = 520;
constexpr int spinner_size = 64, spinner_images = 4;
constexpr int close_size = 64;
constexpr double card_radius = 30;
// The picture window of the card, under its header.
constexpr double pic_x = 20, pic_y = 102, pic_w = 360, pic_h = 314;

void rainbow(cairo_t* cr, double cx, double cy, double r) {
    constexpr std::array<Rgba, 5> bands{hex(0xff5a6e), hex(0xffa63a), hex(0xffe14a), hex(0x6fd24a), hex(0x3ab8ff)};
    for (size_t b = 0; b < bands.size(); ++b) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r - b * 11.0, std::numbers::pi, 2 * std::numbers::pi);
        set_color(cr, bands[b]);
        cairo_set_line_width(cr, 11);
        cairo_stroke(cr);
    }
}

void cloud(cairo_t* cr, double x, double y, double s) {
    ellipse_path(cr, x - 18 * s, y + 4 * s, 16 * s, 12 * s);
    ellipse_path(cr, x, y - 4 * s, 20 * s, 17 * s);
    ellipse_path(cr, x + 20 * s, y + 4 * s, 16 * s, 12 * s);
    fill_union_outline(cr, hex(0xffffff), 2.5);
}

void sun(cairo_t* cr, double cx, double cy) {
    for (int k = 0; k < 10; ++k) {
        const double a = k * std::numbers::pi / 5;
        cairo_move_to(cr, cx + std::cos(a) * 30, cy + std::sin(a) * 30);
        cairo_line_to(cr, cx + std::cos(a) * 42, cy + std::sin(a) * 42);
    }
    stroke_ink(cr, 5, hex(0xffb92e));
    ellipse_path(cr, cx, cy, 26, 26);
    fill_radial(cr, cx - 8, cy - 10, 34, hex(0xfff7b0), hex(0xffc93a));
    stroke_ink(cr, 3);
    for (double dx : {-8.0, 8.0}) {
        ellipse_path(cr, cx + dx, cy - 4, 2.6, 3.6);
        set_color(cr, ink);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 3, 10, 0.2 * std::numbers::pi, 0.8 * std::numbers::pi);
    stroke_ink(cr, 2.8);
}

// A made-up game of the maker's: a fruit leaping across floating islands
// under a rainbow, coins along its path.
void game_picture(cairo_t* cr) {
    cairo_save(cr);
    rounded_rect_path(cr, pic_x, pic_y, pic_w, pic_h, 20);
    cairo_clip_preserve(cr);
    fill_vertical(cr, pic_y, pic_y + pic_h, hex(0x56c2ff), hex(0xd8f4ff));
    cairo_new_path(cr);
    rainbow(cr, 200, 330, 170);
    sun(cr, 322, 152);
    cloud(cr, 90, 140, 1.1);
    cloud(cr, 250, 215, 0.8);
    // hills and two floating islands
    cairo_move_to(cr, pic_x, 380);
    cairo_curve_to(cr, 90, 320, 170, 340, 220, 370);
    cairo_curve_to(cr, 280, 330, 350, 330, pic_x + pic_w, 360);
    cairo_line_to(cr, pic_x + pic_w, pic_y + pic_h);
    cairo_line_to(cr, pic_x, pic_y + pic_h);
    cairo_close_path(cr);
    fill_outline(cr, hex(0x6fd24a), 3);
    for (auto [x, y, w] : std::array<std::array<double, 3>, 2>{{{60, 300, 90}, {250, 262, 100}}}) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w, y);
        cairo_curve_to(cr, x + w - 10, y + 30, x + w * 0.6, y + 40, x + w / 2, y + 44);
        cairo_curve_to(cr, x + w * 0.4, y + 40, x + 10, y + 30, x, y);
        cairo_close_path(cr);
        fill_outline(cr, hex(0xc08a52), 3);
        rounded_rect_path(cr, x - 4, y - 8, w + 8, 14, 7);
        fill_outline(cr, hex(0x7ae05a), 3);
    }
    // the leap: a dotted arc of coins from one island to the other
    for (int k = 0; k < 4; ++k) {
        const double t = (k + 0.5) / 4;
        draw_coin(cr, 110 + t * 190, 282 - std::sin(t * std::numbers::pi) * 70, 11, 1 - k * 0.25);
    }
    cairo_save(cr);
    cairo_translate(cr, 196, 166);
    cairo_rotate(cr, 0.25);
    cairo_scale(cr, 1.35, 1.35);
    cairo_translate(cr, -32, -32);
    draw_fruit(cr, fruit_looks[4], Pose{0.92, 1.1}, Expression::excited, 0.5);
    cairo_restore(cr);
    cairo_restore(cr);
    rounded_rect_path(cr, pic_x, pic_y, pic_w, pic_h, 20);
    stroke_ink(cr, 4);
}

void promo_card(cairo_t* cr, const FontFace& face) {
    header_panel(cr, 4, 4, card_w - 10, card_h - 12, card_radius, 70, hex(0xff6a5a));
    label(cr, face, "VANTOREL GAMES", card_w / 2.0, 38, 38, card_w - 60, 3.5);
    game_picture(cr);
    raised_button(cr, 110, 430, 180, 66, 28, hex(0x4ccf5a));
    label(cr, face, "PLAY FREE", card_w / 2.0, 460, 32, 150, 3);
}

// A gold frame around the downloaded picture and a small AD badge in its
// lower corner; the inside stays clear so the picture shows through.
void banner_frame(cairo_t* cr, const FontFace& face) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    rounded_rect_path(cr, 3, 3, card_w - 6, card_h - 6, card_radius);
    rounded_rect_path(cr, 13, 13, card_w - 26, card_h - 26, card_radius - 10);
    fill_vertical(cr, 0, card_h, hex(0xffe680), hex(0xe0a020));
    stroke_ink(cr, 3.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    rounded_rect_path(cr, card_w - 80, card_h - 54, 58, 34, 10);
    fill_outline(cr, hex(0xffd23a), 3);
    label(cr, face, "AD", card_w - 51, card_h - 37, 24, 44, 2.4);
}

// Eight dots round a ring; the bright head moves one place per image.
void spinner(cairo_t* cr, int image) {
    const double c = spinner_size / 2.0;
    for (int k = 0; k < spinner_images; ++k) {
        const int age = (image - k + spinner_images) % spinner_images;  // 0 is the head
        const double a = 2 * std::numbers::pi * k / spinner_images - std::numbers::pi / 2;
        const double r = 7.5 - age * 0.6;
        ellipse_path(cr, c + std::cos(a) * 21, c + std::sin(a) * 21, r, r);
        fill_outline(cr, mix(hex(0xffd23a), hex(0xffffff), age / 8.0), 2.4);
    }
}

void close_face(cairo_t* cr) {
    const double c = close_size / 2.0, fy = c - button_lip / 2;
    round_button_face(cr, c, c, 28, hex(0xf0423a));
    // both bars as one shape, so the cross has a single outline
    for (double turn : {0.25, -0.25}) {
        cairo_save(cr);
        cairo_translate(cr, c, fy);
        cairo_rotate(cr, turn * std::numbers::pi);
        rounded_rect_path(cr, -15, -4.5, 30, 9, 4.5);
        cairo_restore(cr);
    }
    fill_union_outline(cr, hex(0xffffff), 2.6);
}

}  // namespace

void add_banner_sprites(SpriteList& out, const FontFace& text_face) {
    SpriteArt card = sprite_shape("spr_ad_game_Vt", card_w, card_h, 0, 0);
    draw_images(card, 1, [&](cairo_t* cr, int) { promo_card(cr, text_face); });
    out.push_back(std::move(card));

    SpriteArt frame = whole_box_sprite("spr_vantorel_ads", card_w, card_h, 0, 0);
    draw_images(frame, 1, [&](cairo_t* cr, int) { banner_frame(cr, text_face); });
    out.push_back(std::move(frame));

    SpriteArt spin = sprite_shape("spr_ads_loading", spinner_size, spinner_size, spinner_size / 2, spinner_size / 2);
    draw_images(spin, spinner_images, spinner);
    out.push_back(std::move(spin));

    SpriteArt close =
        whole_box_sprite("spr_close_ads_vantorel_button", close_size, close_size, close_size / 2, close_size / 2);
    draw_images(close, 1, [](cairo_t* cr, int) { close_face(cr); });
    out.push_back(std::move(close));
}

}  // namespace art
