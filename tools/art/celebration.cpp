// The celebrating fruits of a new highscore: three small happy fruits
// cheering under falling confetti. The game-over screen shatters three of
// these side by side, 100 px apart.
#include <array>
#include <cmath>
#include <numbers>

#include "builders.hpp"
#include "fruit_drawing.hpp"
#include "rng.hpp"

namespace art {

namespace {

constexpr int party_size = 96, party_images = 4;

struct Guest {
    size_t fruit;  // index into fruit_looks
    double x, y, scale, hop_phase;
};

// apple and orange in front, the lemon peeking over them
constexpr std::array<Guest, 3> guests{{{1, 48, 36, 0.62, 2}, {0, 28, 60, 0.62, 0}, {5, 68, 60, 0.62, 1}}};

void party(cairo_t* cr, int frame) {
    Rng rng(0x9a47);
    const Rgba confetti[] = {hex(0xff5a7a), hex(0xffd23a), hex(0x5ad0ff), hex(0x7ae05a), hex(0xc08aff)};
    // confetti falls a few pixels per image and wraps at the bottom
    for (int i = 0; i < 22; ++i) {
        double x = rng.uniform(4, 92), y0 = rng.uniform(0, 96), spin = rng.uniform(0, std::numbers::pi);
        double y = std::fmod(y0 + frame * 6, 92) + 2;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, spin + frame * 0.6);
        rounded_rect_path(cr, -3, -1.5, 6, 3, 1);
        cairo_restore(cr);
        set_color(cr, confetti[i % 5]);
        cairo_fill(cr);
    }
    for (const Guest& g : guests) {
        double hop = std::abs(std::sin((frame + g.hop_phase) * std::numbers::pi / party_images)) * 4;
        cairo_save(cr);
        cairo_translate(cr, g.x, g.y - hop);
        cairo_scale(cr, g.scale, g.scale);
        cairo_translate(cr, -32, -32);
        draw_fruit(cr, fruit_looks[g.fruit], Pose{}, Expression::happy, frame / 3.0);
        cairo_restore(cr);
    }
}

}  // namespace

void add_celebration_sprites(SpriteList& out) {
    SpriteArt s;
    s.name = "spr_newhighscore_fruits";
    s.width = s.height = party_size;
    s.origin_x = s.origin_y = party_size / 2;
    s.bbox = full_box(party_size, party_size);
    for (int i = 0; i < party_images; ++i) {
        Image img(party_size, party_size);
        party(Pen(img), i);
        s.images.push_back(std::move(img));
    }
    out.push_back(std::move(s));
}

}  // namespace art
