// The enemies: two looks (a striped buzzer and a bat-winged spike ball),
// each facing left and right, flapping in four images; the enemy types' own
// sprites, the alert marker shown at the top of the screen, and the dazed
// enemy the shatter effect breaks apart.
#include <cmath>
#include <numbers>
#include <string>

#include "builders.hpp"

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
    marker.origin_x = marker.origin_y = alert_size / 2;
    for (int i = 0; i < enemy_images; ++i) {
        Image img(alert_size, alert_size);
        alert(Pen(img), i);
        marker.images.push_back(std::move(img));
    }
    out.push_back(std::move(marker));

    // The broken enemy: the buzzer, larger and dazed, cut into nine pieces
    // by the shatter effect.
    SpriteArt broken;
    broken.name = "spr_enemy_destruction";
    broken.width = broken.height = 96;
    broken.origin_x = broken.origin_y = 48;
    broken.bbox = full_box(96, 96);
    Image img(96, 96);
    {
        Pen pen(img);
        cairo_translate(pen, 48, 48);
        cairo_scale(pen, 1.4, 1.4);
        cairo_translate(pen, -32, -34);
        buzzer(pen, 1, Eyes::dizzy);
    }
    broken.images.push_back(std::move(img));
    out.push_back(std::move(broken));
}

}  // namespace art
