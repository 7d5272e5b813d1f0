// The breaking platform's chunks: the cracked slab split along its cracks,
// the chunks drifting apart, tumbling and fading while the game moves the
// whole sprite down.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "builders.hpp"
#include "platform_art.hpp"

namespace art {

namespace {

// Four stages of crumbling: enough to read as breaking, few enough to keep the
// browser build's download within its budget.
constexpr int piece_w = 96, piece_h = 64, piece_images = 4;

struct Drift {
    double dx, fall, turn_deg;  // at the last image
};

// One entry per chunk, left to right: outer chunks fly further and turn more.
constexpr std::array<Drift, crack_count + 1> drifts{{
    {-4, 30, -26},
    {-1.5, 38, -10},
    {1.5, 34, 12},
    {4, 28, 28},
}};

double chunk_left(int chunk, double y) { return chunk == 0 ? -4 : crack_x(chunk - 1, y); }
double chunk_right(int chunk, double y) { return chunk == crack_count ? platform_w + 4 : crack_x(chunk, y); }

void chunk_path(cairo_t* cr, int chunk) {
    cairo_move_to(cr, chunk_left(chunk, -2), -2);
    for (int y = 0; y <= platform_h + 3; y += 3) cairo_line_to(cr, chunk_left(chunk, y), y);
    for (int y = platform_h + 3; y >= 0; y -= 3) cairo_line_to(cr, chunk_right(chunk, y), y);
    cairo_line_to(cr, chunk_right(chunk, -2), -2);
    cairo_close_path(cr);
}

void crack_edge_path(cairo_t* cr, int crack) {
    cairo_move_to(cr, crack_x(crack, -2), -2);
    for (int y = 0; y <= platform_h + 3; y += 3) cairo_line_to(cr, crack_x(crack, y), y);
}

void draw_chunks(cairo_t* cr, const Image& slab, double t) {
    const double alpha = 1.0 - 0.85 * t * t;
    for (int c = 0; c <= crack_count; ++c) {
        const Drift& d = drifts[static_cast<size_t>(c)];
        const double cx = std::clamp((chunk_left(c, 12) + chunk_right(c, 12)) / 2, 8.0, platform_w - 8.0);
        cairo_save(cr);
        cairo_translate(cr, cx + d.dx * t, 12 + d.fall * t * t + 2 * t);
        cairo_rotate(cr, d.turn_deg * t * std::numbers::pi / 180);
        cairo_translate(cr, -cx, -12);
        cairo_push_group(cr);
        chunk_path(cr, c);
        cairo_clip(cr);
        paint_image(cr, slab, 0, 0);
        // the broken edges get an outline too, only where the slab has paint,
        // so every chunk reads as a solid piece
        cairo_push_group(cr);
        if (c > 0) crack_edge_path(cr, c - 1);
        if (c < crack_count) crack_edge_path(cr, c);
        stroke_ink(cr, 2.6);
        cairo_pop_group_to_source(cr);
        cairo_mask_surface(cr, slab.surface(), 0, 0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
}

}  // namespace

void add_platform_piece_sprites(SpriteList& out) {
    for (int skin = 1; skin <= 5; ++skin) {
        Image slab(platform_w, platform_h);
        draw_platform(Pen(slab), skin, true);
        SpriteArt s;
        s.name = "spr_platform_piece_" + std::to_string(skin);
        s.width = piece_w;
        s.height = piece_h;
        s.origin_x = piece_w / 2;
        for (int i = 0; i < piece_images; ++i) {
            Image img(piece_w, piece_h);
            draw_chunks(Pen(img), slab, i / static_cast<double>(piece_images - 1));
            s.images.push_back(std::move(img));
        }
        out.push_back(std::move(s));
    }
}

}  // namespace art
