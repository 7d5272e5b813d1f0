// The enemies: two looks (a striped buzzer and a bat-winged spike ball),
// each facing left and right, flapping in four images; the enemy types' own
// sprites, the alert marker shown at the top of the screen, and the debris
// the shatter effect breaks apart when a booster destroys either enemy.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "builders.hpp"
#include "rng.hpp"

namespace art {

namespace {

constexpr int enemy_size = 64, enemy_images = 4;
constexpr Box enemy_box{10, 10, 54, 54};
constexpr double line = 3.0;

enum class Eyes { angry, dizzy };

// Angry eyes looking the way the enemy flies (to the right in its own drawing).
void enemy_eyes(cairo_t* cr, double x0, double x1, double y, Eyes eyes) {
    for (double x : {x0, x1}) {
        ellipse_path(cr, x, y, 5.2, 6);
        fill_outline(cr, hex(0xffffff), 1.6);
        if (eyes == Eyes::dizzy) {
            cairo_new_path(cr);
            for (int i = 0; i <= 24; ++i) {
                double a = i * 0.55, r = i * 0.17;
                cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
            }
            stroke_ink(cr, 1.3);
            continue;
        }
        ellipse_path(cr, x + 1.6, y + 0.8, 2.8, 3.2);
        set_color(cr, ink);
        cairo_fill(cr);
        ellipse_path(cr, x + 0.8, y - 0.4, 0.9, 0.9);
        set_color(cr, hex(0xffffff));
        cairo_fill(cr);
        // heavy brows slanting down toward the middle
        double inner = x == x0 ? 1 : -1;
        cairo_move_to(cr, x - inner * 5.5, y - 10.5);
        cairo_line_to(cr, x + inner * 4.5, y - 6.8);
        cairo_line_to(cr, x + inner * 4, y - 5.2);
        cairo_line_to(cr, x - inner * 5.5, y - 8.6);
        cairo_close_path(cr);
        set_color(cr, ink);
        cairo_fill_preserve(cr);
        stroke_ink(cr, 1);
    }
}

void fanged_grin(cairo_t* cr, double x, double y, double half) {
    cairo_move_to(cr, x - half, y);
    cairo_curve_to(cr, x - half * 0.4, y + 5, x + half * 0.4, y + 5, x + half, y - 1);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xc8203a), 1.5);
    for (double fx : {x - half * 0.45, x + half * 0.35}) {
        cairo_move_to(cr, fx - 1.8, y + 0.3);
        cairo_line_to(cr, fx, y + 4);
        cairo_line_to(cr, fx + 1.8, y + 0.3);
        cairo_close_path(cr);
        fill_outline(cr, hex(0xffffff), 1.0);
    }
}

// ---- look 1: the buzzer, a round striped bug with see-through wings
void buzzer(cairo_t* cr, int frame, Eyes eyes) {
    const double flap[enemy_images] = {-28, -4, 22, -4};
    const double bob[enemy_images] = {0, 1, 2, 1};
    const double cx = 31, cy = 37 + bob[frame];
    for (double side : {1.0, -1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx - 2 + side * 4, cy - 12);
        cairo_rotate(cr, (flap[frame] * side - 15) * std::numbers::pi / 180);
        ellipse_path(cr, -3, -10, 7, 12);
        cairo_restore(cr);
        set_color(cr, hex(0xe8f6ff, 0.75));
        cairo_fill_preserve(cr);
        stroke_ink(cr, 2, with_alpha(ink, 0.85));
    }
    // stinger at the back
    cairo_move_to(cr, cx - 17, cy - 2);
    cairo_line_to(cr, cx - 27, cy + 2);
    cairo_line_to(cr, cx - 16, cy + 6);
    cairo_close_path(cr);
    fill_outline(cr, hex(0x3a3050), 2);
    ellipse_path(cr, cx, cy, 19, 16);
    cairo_path_t* body = cairo_copy_path(cr);
    fill_radial(cr, cx - 6, cy - 7, 24, hex(0xffe680), hex(0xf0a010));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    for (double x : {cx - 15, cx - 6}) {
        cairo_move_to(cr, x, cy - 20);
        cairo_curve_to(cr, x + 2, cy - 8, x + 2, cy + 8, x, cy + 20);
        cairo_line_to(cr, x + 4.5, cy + 20);
        cairo_curve_to(cr, x + 6.5, cy + 8, x + 6.5, cy - 8, x + 4.5, cy - 20);
        cairo_close_path(cr);
    }
    set_color(cr, hex(0x3a3050));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, body);
    stroke_ink(cr, line);
    cairo_path_destroy(body);
    highlight(cr, cx - 7, cy - 9, 4, 2.4, -30, 0.7);
    // antennae
    for (double dx : {5.0, 12.0}) {
        cairo_move_to(cr, cx + dx, cy - 14);
        cairo_curve_to(cr, cx + dx + 1, cy - 20, cx + dx + 4, cy - 24, cx + dx + 6, cy - 25);
        stroke_ink(cr, 2);
        ellipse_path(cr, cx + dx + 6, cy - 25, 2.2, 2.2);
        fill_outline(cr, hex(0xff5a7a), 1.4);
    }
    enemy_eyes(cr, cx + 6, cx + 15, cy - 3, eyes);
    fanged_grin(cr, cx + 11, cy + 7, 6);
}

// ---- look 2: the spike ball, purple with bat wings
void spike_ball(cairo_t* cr, int frame, Eyes eyes) {
    const double flap[enemy_images] = {-30, 0, 26, 0};
    const double bob[enemy_images] = {1, 0, -1, 0};
    const double cx = 32, cy = 36 + bob[frame];
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 12, cy - 2);
        cairo_scale(cr, side * 0.85, 0.9);
        cairo_rotate(cr, flap[frame] * std::numbers::pi / 180);
        cairo_move_to(cr, 0, -4);
        cairo_curve_to(cr, 6, -14, 14, -16, 20, -14);
        cairo_line_to(cr, 17, -7);
        cairo_curve_to(cr, 15, -8, 13, -6, 13, -3);
        cairo_curve_to(cr, 10, -5, 7, -3, 7, 0);
        cairo_curve_to(cr, 4, -1, 1, 1, 0, 4);
        cairo_close_path(cr);
        cairo_restore(cr);
        fill_vertical(cr, cy - 20, cy + 4, hex(0x6a4a9a), hex(0x3a2060));
        stroke_ink(cr, 2.2);
    }
    star_path(cr, cx, cy, 20.5, 15, 11, frame * 4.0);
    fill_outline(cr, hex(0x5a2a90), 2.4);
    ellipse_path(cr, cx, cy, 16.5, 16.5);
    fill_radial(cr, cx - 5, cy - 6, 21, hex(0xc88aff), hex(0x6a2ab0));
    stroke_ink(cr, 2.4);
    highlight(cr, cx - 6, cy - 7, 3.5, 2, -30, 0.6);
    enemy_eyes(cr, cx - 1, cx + 8.5, cy, eyes);
    fanged_grin(cr, cx + 4, cy + 9, 5.5);
}

using Look = void (*)(cairo_t*, int, Eyes);

Image enemy_image(Look look, int frame, bool facing_left) {
    Image img(enemy_size, enemy_size);
    Pen pen(img);
    if (facing_left) {
        cairo_translate(pen, enemy_size, 0);
        cairo_scale(pen, -1, 1);
    }
    look(pen, frame, Eyes::angry);
    return img;
}

SpriteArt enemy_sprite(const std::string& name, Look look, bool facing_left) {
    SpriteArt s;
    s.name = name;
    s.width = s.height = enemy_size;
    s.origin_x = s.origin_y = enemy_size / 2;
    s.bbox = enemy_box;
    for (int i = 0; i < enemy_images; ++i) s.images.push_back(enemy_image(look, i, facing_left));
    return s;
}

// ---- alert marker: a warning sign pointing up at an enemy still above the
// view; it pulses with the enemy's own image number.
constexpr int alert_size = 48;

void alert(cairo_t* cr, int frame) {
    const double pulse[enemy_images] = {1.0, 0.93, 0.86, 0.93};
    const double s = pulse[frame];
    cairo_translate(cr, 24, 26);
    cairo_scale(cr, s, s);
    ellipse_path(cr, 0, 0, 21, 21);
    set_color(cr, hex(0xff3a3a, 0.3));
    cairo_fill(cr);
    cairo_move_to(cr, 0, -19);
    cairo_line_to(cr, 18, 13);
    cairo_line_to(cr, -18, 13);
    cairo_close_path(cr);
    fill_vertical(cr, -19, 13, hex(0xff6a4a), hex(0xd81a2a));
    stroke_ink(cr, 3);
    rounded_rect_path(cr, -2.6, -9, 5.2, 13, 2.6);
    ellipse_path(cr, 0, 8.5, 2.8, 2.8);
    fill_outline(cr, hex(0xffffff), 1.2);
}

// The broken enemy, cut 3 x 3 by the shatter effect: a puff of smoke with
// the dazed eyes both enemies share in the middle, and dark scraps, a torn
// wing and little stars in every piece. Nothing in it belongs to one look.
constexpr int debris_size = 96;

void scrap(cairo_t* cr, Rng& rng, double x, double y, double r, Rgba c) {
    const int corners = 4 + rng.below(2);
    const double turn = rng.uniform(0, 2 * std::numbers::pi);
    for (int i = 0; i < corners; ++i) {
        double a = turn + i * 2 * std::numbers::pi / corners, d = r * rng.uniform(0.55, 1.0);
        cairo_line_to(cr, x + std::cos(a) * d, y + std::sin(a) * d);
    }
    cairo_close_path(cr);
    fill_outline(cr, c, 1.8);
}

void debris(cairo_t* cr) {
    const double c = debris_size / 2.0, cell = debris_size / 3.0;
    Rng rng(404);
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * std::numbers::pi / 7;
        ellipse_path(cr, c + std::cos(a) * 11, c + std::sin(a) * 11, 10, 10);
    }
    fill_union_outline(cr, hex(0xc9c2d8), 2.2, with_alpha(ink, 0.8));
    enemy_eyes(cr, c - 7, c + 7, c, Eyes::dizzy);
    constexpr std::array<Rgba, 3> scrap_colours{hex(0x3a3050), hex(0x5e5680), hex(0x8d86ad)};
    for (int ix = 0; ix < 3; ++ix)
        for (int iy = 0; iy < 3; ++iy) {
            if (ix == 1 && iy == 1) continue;
            const double x = (ix + 0.5) * cell, y = (iy + 0.5) * cell;
            scrap(cr, rng, x + rng.uniform(-6, 6), y + rng.uniform(-6, 6), rng.uniform(7, 10),
                  scrap_colours[static_cast<size_t>(rng.below(3))]);
            if ((ix + iy) % 2 == 0) {
                star_path(cr, x + rng.uniform(-8, 8), y + rng.uniform(-8, 8), 5.5, 2.4, 5, rng.uniform(0, 72));
                fill_outline(cr, hex(0xffe14a), 1.4);
            } else {
                scrap(cr, rng, x + rng.uniform(-7, 7), y + rng.uniform(-7, 7), 5, scrap_colours[2]);
            }
        }
    // a torn wing
    ellipse_path(cr, c + 30, c - 31, 9, 5.5);
    set_color(cr, hex(0xe8f6ff, 0.8));
    cairo_fill_preserve(cr);
    stroke_ink(cr, 1.6);
}

}  // namespace

void add_enemy_sprites(SpriteList& out) {
    // The two enemy types collide with their own sprite's box, whichever look
    // they show, so both own sprites share the pictures' box.
    out.push_back(enemy_sprite("spr_enemy", buzzer, false));
    out.push_back(enemy_sprite("spr_enemy_2", spike_ball, false));
    out.push_back(enemy_sprite("spr_enemy_left_1", buzzer, true));
    out.push_back(enemy_sprite("spr_enemy_left_2", spike_ball, true));
    out.push_back(enemy_sprite("spr_enemy_right_1", buzzer, false));
    out.push_back(enemy_sprite("spr_enemy_right_2", spike_ball, false));

    SpriteArt marker;
    marker.name = "spr_enemy_alert";
    marker.width = marker.height = alert_size;
    // Drawn at the top of the view + 50, the height of the HUD's digits: the
    // picture hangs below the HUD's backing (y 84 on), at the enemy's x.
    marker.origin_x = alert_size / 2;
    marker.origin_y = 50 - 86;
    for (int i = 0; i < enemy_images; ++i) {
        Image img(alert_size, alert_size);
        alert(Pen(img), i);
        marker.images.push_back(std::move(img));
    }
    out.push_back(std::move(marker));

    // The broken enemy: debris of no one look, so both enemies shatter into it.
    SpriteArt broken = sprite_shape("spr_enemy_destruction", debris_size, debris_size, debris_size / 2, debris_size / 2,
                                    full_box(debris_size, debris_size));
    Image img(debris_size, debris_size);
    debris(Pen(img));
    broken.images.push_back(std::move(img));
    out.push_back(std::move(broken));
}

}  // namespace art
