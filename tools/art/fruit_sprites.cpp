// The four sprites of every fruit character: resting, jumping, the happy
// overlay and the larger worried picture the shatter effect breaks apart.
#include <array>
#include <string>

#include "builders.hpp"
#include "fruit_drawing.hpp"

namespace art {

namespace {

constexpr int fruit_size = 64;
constexpr Box fruit_box{10, 8, 54, 61};
constexpr int broken_size = 96;

struct Frame {
    Pose pose;
    Expression face;
};

// Resting: breathing and a shimmer on the highlight, the face never moves;
// the blink only lowers the lids, since the game cycles these images quickly.
const std::array<Frame, 4> rest_frames{{
    {{1.0, 1.0, 0, 0.70}, Expression::normal},
    {{1.015, 0.985, 0, 0.80}, Expression::normal},
    {{1.0, 1.0, 0, 0.92}, Expression::normal},
    {{1.0, 1.0, 0, 0.72}, Expression::blink},
}};

// Jumping: squashed on landing, then stretched upward.
const std::array<Frame, 5> jump_frames{{
    {{1.15, 0.85, 6, 0.75}, Expression::excited},
    {{1.07, 0.93, 6, 0.8}, Expression::excited},
    {{0.95, 1.04, 6, 0.85}, Expression::excited},
    {{0.92, 1.06, 6, 0.9}, Expression::excited},
    {{0.97, 1.02, 6, 0.8}, Expression::excited},
}};

constexpr std::array<double, 4> happy_pulses{0.0, 0.5, 1.0, 0.5};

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

        SpriteArt broken;
        broken.name = base + "_normal_destruction";
        broken.width = broken.height = broken_size;
        broken.origin_x = broken.origin_y = broken_size / 2;
        broken.bbox = full_box(broken_size, broken_size);
        Image img(broken_size, broken_size);
        {
            Pen pen(img);
            cairo_translate(pen, broken_size / 2.0, broken_size / 2.0);
            cairo_scale(pen, 1.5, 1.5);
            cairo_translate(pen, -fruit_size / 2.0, -fruit_size / 2.0);
            draw_fruit(pen, look, Pose{}, Expression::worried);
        }
        broken.images.push_back(std::move(img));
        out.push_back(std::move(broken));
    }
}

}  // namespace art
