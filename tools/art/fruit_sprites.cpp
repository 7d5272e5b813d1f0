// The four sprites of every fruit character: resting, jumping, the happy
// overlay and the worried, cracked picture the shatter effect breaks apart.
#include <array>
#include <cmath>
#include <string>

#include "builders.hpp"
#include "fruit_drawing.hpp"
#include "rng.hpp"

namespace art {

namespace {

constexpr int fruit_size = 64;
constexpr Box fruit_box{10, 8, 54, 61};
// The broken fruit is the living fruit at its own size in the middle of a
// 96-pixel picture, which the shatter's 3 x 3 grid cuts into whole 32-pixel
// squares: the face flies off in the middle piece, the rim in the others.
constexpr int broken_size = 96;
constexpr int broken_piece = broken_size / 3;
constexpr double broken_margin = (broken_size - fruit_size) / 2.0;

struct Frame {
    Pose pose;
    Expression face;
};

// Resting: breathing and a shimmer on the highlight, the face never moves.
// The game runs this loop at more than one image a frame, so every image
// keeps the eyes open: a closed-eye image would flicker as constant blinking.
const std::array<Frame, 4> rest_frames{{
    {{1.0, 0, 0, 0.70}, Expression::normal},
    {{1.015, 0.8, 0, 0.80}, Expression::normal},
    {{1.0, 0, 0, 0.92}, Expression::normal},
    {{0.99, -0.5, 0, 0.80}, Expression::normal},
}};

// Jumping: the worn hat and glasses come 8 pixels down for the whole jump
// state, so every image carries the top and the face that much lower: a wide
// squash on landing that springs back narrower, the eyes riding with it.
const std::array<Frame, 5> jump_frames{{
    {{1.15, jump_face_drop + 1, jump_face_drop + 0.5, 0.75}, Expression::excited},
    {{1.08, jump_face_drop + 0.5, jump_face_drop, 0.8}, Expression::excited},
    {{1.0, jump_face_drop, jump_face_drop, 0.85}, Expression::excited},
    {{0.96, jump_face_drop - 0.5, jump_face_drop - 0.5, 0.9}, Expression::excited},
    {{1.03, jump_face_drop, jump_face_drop, 0.8}, Expression::excited},
}};

constexpr std::array<double, 4> happy_pulses{0.0, 0.5, 1.0, 0.5};

// A jagged crack from (x0, y0) to (x1, y1): a dark line with the skin's pale
// edge beside it, wandering at most `wander` pixels off the straight line.
void crack(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, double wander, const FruitLook& look) {
    const int steps = 9;
    const double nx = -(y1 - y0), ny = x1 - x0, len = std::hypot(nx, ny);
    cairo_move_to(cr, x0, y0);
    for (int i = 1; i < steps; ++i) {
        double t = i / static_cast<double>(steps), off = rng.uniform(-wander, wander);
        cairo_line_to(cr, x0 + (x1 - x0) * t + nx / len * off, y0 + (y1 - y0) * t + ny / len * off);
    }
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, lighter(look.skin, 0.55));
    cairo_set_line_width(cr, 3.0);
    cairo_stroke_preserve(cr);
    stroke_ink(cr, 1.3);
}

// The worried fruit, cracked along the lines where the shatter effect cuts
// it, with short side cracks, so each piece reads as a shard of that fruit.
Image broken_fruit(const FruitLook& look) {
    Image img(broken_size, broken_size);
    Pen pen(img);
    cairo_save(pen);
    cairo_translate(pen, broken_margin, broken_margin);
    draw_fruit(pen, look, Pose{}, Expression::worried);
    look.body_path(pen);
    cairo_restore(pen);
    cairo_clip(pen);
    Rng rng(31);
    for (int k = 1; k < 3; ++k) {
        const double at = k * broken_piece;
        crack(pen, rng, at, 0, at, broken_size, 2.2, look);
        crack(pen, rng, 0, at, broken_size, at, 2.2, look);
        // side cracks running off the cut lines into the pieces
        crack(pen, rng, at, at - 7, at + 6, at - 12, 0.8, look);
        crack(pen, rng, at - 7, at, at - 12, at + 5, 0.8, look);
    }
    return img;
}

SpriteArt fruit_sprite(const std::string& name) {
    return sprite_shape(name, fruit_size, fruit_size, fruit_size / 2, fruit_size / 2, fruit_box);
}

}  // namespace

void add_fruit_sprites(SpriteList& out) {
    for (const FruitLook& look : fruit_looks) {
        const std::string base = "spr_" + std::string(look.stem);

        SpriteArt rest = fruit_sprite(base + "_normal");
        for (const Frame& f : rest_frames) {
            Image img(fruit_size, fruit_size);
            draw_fruit(Pen(img), look, f.pose, f.face);
            rest.images.push_back(std::move(img));
        }
        out.push_back(std::move(rest));

        SpriteArt jump = fruit_sprite(base + "_jump_animation");
        for (const Frame& f : jump_frames) {
            Image img(fruit_size, fruit_size);
            draw_fruit(Pen(img), look, f.pose, f.face);
            jump.images.push_back(std::move(img));
        }
        out.push_back(std::move(jump));

        SpriteArt happy = fruit_sprite(base + "_happy");
        for (double pulse : happy_pulses) {
            Image img(fruit_size, fruit_size);
            draw_happy_overlay(Pen(img), look, pulse);
            happy.images.push_back(std::move(img));
        }
        out.push_back(std::move(happy));

        SpriteArt broken = sprite_shape(base + "_normal_destruction", broken_size, broken_size, broken_size / 2,
                                        broken_size / 2, full_box(broken_size, broken_size));
        broken.images.push_back(broken_fruit(look));
        out.push_back(std::move(broken));
    }
}

}  // namespace art
