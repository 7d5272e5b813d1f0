// In-run buttons: pause and resume, and the two booster buttons in their
// ready and spent looks. All are round, chunky and outlined like the rest.
#include <string>

#include "builders.hpp"
#include "font_face.hpp"

namespace art {

namespace {

constexpr int booster_button = 80;
constexpr int pause_size = 80;
// The resume button is the whole pause card: a "PAUSED" banner above the
// green button, so a paused screen says what it is. All of it takes the tap.
constexpr int resume_w = 470, banner_h = 118, resume_h = banner_h + 96;

// A raised round button: a darker lip below, a glossy face, a highlight.
void round_button(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
    ellipse_path(cr, cx, cy + 3, r, r);
    fill_outline(cr, darker(colour, 0.35), 3);
    ellipse_path(cr, cx, cy, r, r);
    fill_radial(cr, cx - r * 0.35, cy - r * 0.45, r * 1.5, lighter(colour, 0.35), darker(colour, 0.1));
    stroke_ink(cr, 3);
    cairo_save(cr);
    ellipse_path(cr, cx, cy, r - 2, r - 2);
    cairo_clip(cr);
    ellipse_path(cr, cx - r * 0.1, cy - r * 0.55, r * 0.75, r * 0.4);
    set_color(cr, hex(0xffffff, 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
}

void pause_icon(cairo_t* cr, double cx, double cy) {
    for (double dx : {-8.5, 8.5}) {
        rounded_rect_path(cr, cx + dx - 5, cy - 14, 10, 28, 3.5);
        fill_outline(cr, hex(0xffffff), 2.4);
    }
}

void play_icon(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - 8 * s, cy - 13 * s);
    cairo_line_to(cr, cx + 13 * s, cy);
    cairo_line_to(cr, cx - 8 * s, cy + 13 * s);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xffffff), 2.6);
}

void jetpack_icon(cairo_t* cr, double cx, double cy) {
    for (double dx : {-9.0, 9.0}) {
        cairo_move_to(cr, cx + dx - 4, cy + 12);
        cairo_curve_to(cr, cx + dx - 4, cy + 20, cx + dx, cy + 24, cx + dx, cy + 26);
        cairo_curve_to(cr, cx + dx, cy + 24, cx + dx + 4, cy + 20, cx + dx + 4, cy + 12);
        cairo_close_path(cr);
        fill_vertical(cr, cy + 12, cy + 26, hex(0xfff08a), hex(0xff6a1a));
        stroke_ink(cr, 1.6);
        rounded_rect_path(cr, cx + dx - 6, cy - 17, 12, 30, 6);
        fill_vertical(cr, cy - 17, cy + 13, hex(0xf4f6fa), hex(0xaab2c4));
        stroke_ink(cr, 2.2);
    }
    rounded_rect_path(cr, cx - 4, cy - 8, 8, 7, 2);
    fill_outline(cr, hex(0x5a6070), 1.8);
}

void shield_icon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx, cy - 19);
    cairo_curve_to(cr, cx + 8, cy - 14, cx + 14, cy - 14, cx + 17, cy - 14);
    cairo_curve_to(cr, cx + 17, cy + 4, cx + 10, cy + 15, cx, cy + 20);
    cairo_curve_to(cr, cx - 10, cy + 15, cx - 17, cy + 4, cx - 17, cy - 14);
    cairo_curve_to(cr, cx - 14, cy - 14, cx - 8, cy - 14, cx, cy - 19);
    cairo_close_path(cr);
    fill_vertical(cr, cy - 19, cy + 20, hex(0xffffff), hex(0xb8e4ff));
    stroke_ink(cr, 2.4);
    star_path(cr, cx, cy, 8, 3.6, 5, 0);
    fill_outline(cr, hex(0xffd23a), 1.6);
}

SpriteArt button_sprite(const std::string& name, int w, int h, int ox, int oy) {
    return sprite_shape(name, w, h, ox, oy, full_box(w, h));
}

// A booster button: ready, or spent (greyed and see-through).
Image booster_face(Rgba colour, void (*icon)(cairo_t*, double, double), bool spent) {
    Image img(booster_button, booster_button);
    Pen pen(img);
    cairo_push_group(pen);
    round_button(pen, 40, 38, 35, spent ? mix(colour, hex(0x9098a8), 0.75) : colour);
    icon(pen, 40, 36);
    cairo_pop_group_to_source(pen);
    cairo_paint_with_alpha(pen, spent ? 0.45 : 1.0);
    return img;
}

}  // namespace

void add_button_sprites(SpriteList& out, const FontFace& text_face) {
    // The pause button is drawn at its own place less 5 px, so its picture is
    // placed a little low in the box to sit fully on screen.
    SpriteArt pause = button_sprite("spr_pause_button", pause_size, pause_size, 0, 0);
    Image pause_img(pause_size, pause_size);
    {
        Pen pen(pause_img);
        round_button(pen, 40, 40, 31, hex(0x8a6ae8));
        pause_icon(pen, 40, 40);
    }
    pause.images.push_back(std::move(pause_img));
    out.push_back(std::move(pause));

    SpriteArt resume = button_sprite("spr_resume_button", resume_w, resume_h, 0, 0);
    Image resume_img(resume_w, resume_h);
    {
        Pen pen(resume_img);
        // Opaque, so nothing of the frozen world shows through the card.
        rounded_rect_path(pen, 40, 6, resume_w - 80, banner_h - 16, 30);
        fill_outline(pen, lighter(ink, 0.12), 3, hex(0xffffff, 0.85));
        for (double dx : {-160.0, 160.0}) pause_icon(pen, resume_w / 2.0 + dx, banner_h / 2.0 - 4);
        TextStyle title;
        title.size = 64;
        title.outline = 3.5;
        draw_centred_text(pen, text_face, "PAUSED", resume_w / 2.0, banner_h / 2.0 - 4, resume_w - 200, title);

        cairo_translate(pen, 0, banner_h);
        const Rgba green = hex(0x4ccf5a);
        const double button_h = resume_h - banner_h;
        rounded_rect_path(pen, 4, 8, resume_w - 8, button_h - 14, 38);
        fill_outline(pen, darker(green, 0.35), 3);
        rounded_rect_path(pen, 4, 4, resume_w - 8, button_h - 14, 38);
        fill_vertical(pen, 4, button_h - 10, lighter(green, 0.3), darker(green, 0.1));
        stroke_ink(pen, 3);
        rounded_rect_path(pen, 24, 9, resume_w - 48, 20, 10);
        set_color(pen, hex(0xffffff, 0.3));
        cairo_fill(pen);
        ellipse_path(pen, 50, 45, 28, 28);
        fill_outline(pen, darker(green, 0.25), 2.5);
        play_icon(pen, 52, 45, 1.0);
        TextStyle style;
        style.size = 50;
        style.outline = 3;
        draw_centred_text(pen, text_face, "RESUME", resume_w / 2.0 + 22, 44, resume_w - 140, style);
    }
    resume.images.push_back(std::move(resume_img));
    out.push_back(std::move(resume));

    struct Booster {
        const char* ready;
        const char* spent;
        Rgba colour;
        void (*icon)(cairo_t*, double, double);
    };
    for (const Booster& b :
         {Booster{"spr_jetpack_button", "spr_jetpack_transparent_button", hex(0xff8a2a), jetpack_icon},
          Booster{"spr_power_shield_button", "spr_power_shield_transparent_button", hex(0x3aa8ff), shield_icon}}) {
        for (bool spent : {false, true}) {
            SpriteArt s = button_sprite(spent ? b.spent : b.ready, booster_button, booster_button, 40, 40);
            s.images.push_back(booster_face(b.colour, b.icon, spent));
            out.push_back(std::move(s));
        }
    }
}

}  // namespace art
