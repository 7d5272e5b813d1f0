// The pickups along the climb: the spinning coin and the three shimmering
// jewels (yellow, red, blue), each about 40 px with its origin at its centre.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "builders.hpp"
#include "coin_art.hpp"

namespace art {

namespace {

constexpr int pickup_size = 40;
constexpr Box coin_box{6, 6, 34, 34};
constexpr Box jewel_box{5, 5, 35, 35};
constexpr int coin_images = 16;  // a full turn; image 0 is the coin face on
constexpr int jewel_images = 6;  // the sparkle overlay has as many

struct Point {
    double x, y;
};
using Polygon = std::vector<Point>;

void polygon_path(cairo_t* cr, const Polygon& poly) {
    cairo_new_sub_path(cr);
    for (const Point& p : poly) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

// A cut gem: the outline, and facets each with a brightness from -1 (deep
// shade) to 1 (lit), so light seems to come from the upper left.
struct Cut {
    Polygon outline;
    std::vector<std::pair<Polygon, double>> facets;
};

// A gem cut as a ring of facets around a flat table: `n` sides.
Cut ring_cut(int n, double turn_deg) {
    Cut cut;
    const double c = pickup_size / 2.0, outer = 15.5, inner = 8;
    auto corner = [&](int i, double r) {
        double a = (turn_deg + i * 360.0 / n) * std::numbers::pi / 180;
        return Point{c + r * std::cos(a), c + r * std::sin(a)};
    };
    Polygon table;
    for (int i = 0; i < n; ++i) {
        cut.outline.push_back(corner(i, outer));
        table.push_back(corner(i, inner));
    }
    const double light = -135 * std::numbers::pi / 180;  // upper left
    for (int i = 0; i < n; ++i) {
        double mid = (turn_deg + (i + 0.5) * 360.0 / n) * std::numbers::pi / 180;
        cut.facets.push_back({{corner(i, outer), corner(i + 1, outer), corner(i + 1, inner), corner(i, inner)},
                              0.8 * std::cos(mid - light)});
    }
    cut.facets.push_back({table, 0.45});
    return cut;
}

// The classic diamond: a crown over a pointed pavilion.
Cut diamond_cut() {
    const Point l{5, 15}, tl{12.5, 6.5}, tr{27.5, 6.5}, r{35, 15}, bl{15.5, 15}, br{24.5, 15}, tip{20, 35};
    return {{l, tl, tr, r, tip},
            {{{tl, tr, br, bl}, 0.5},
             {{l, tl, bl}, 0.3},
             {{tr, r, br}, -0.2},
             {{l, bl, tip}, 0.1},
             {{bl, br, tip}, 0.35},
             {{br, r, tip}, -0.45}}};
}

void draw_gem(cairo_t* cr, const Cut& cut, Rgba colour, int frame) {
    for (const auto& [facet, light] : cut.facets) {
        polygon_path(cr, facet);
        set_color(cr, light >= 0 ? lighter(colour, light * 0.8) : darker(colour, -light * 0.7));
        cairo_fill_preserve(cr);
        stroke_ink(cr, 0.9, with_alpha(darker(colour, 0.5), 0.7));
    }
    // the shimmer: a bright band sweeping across the gem, one step per image
    cairo_save(cr);
    polygon_path(cr, cut.outline);
    cairo_clip(cr);
    const double sweep = -14 + frame * 11.0;
    cairo_move_to(cr, sweep, 40);
    cairo_line_to(cr, sweep + 6, 40);
    cairo_line_to(cr, sweep + 26, 0);
    cairo_line_to(cr, sweep + 20, 0);
    cairo_close_path(cr);
    set_color(cr, hex(0xffffff, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    polygon_path(cr, cut.outline);
    stroke_ink(cr, 2.4);
    // a glint twinkling on the upper left corner
    double twinkle = 0.5 + 0.5 * std::cos(frame * 2 * std::numbers::pi / jewel_images);
    star_path(cr, 13, 12, 2.5 + 3.5 * twinkle, 0.9, 4, 0);
    set_color(cr, hex(0xffffff, 0.95));
    cairo_fill(cr);
}

SpriteArt pickup_sprite(const std::string& name, Box box) {
    return sprite_shape(name, pickup_size, pickup_size, pickup_size / 2, pickup_size / 2, box);
}

}  // namespace

void add_pickup_sprites(SpriteList& out) {
    SpriteArt coin = pickup_sprite("spr_coin_normal", coin_box);
    for (int i = 0; i < coin_images; ++i) {
        Image img(pickup_size, pickup_size);
        draw_coin(Pen(img), 20, 20, 15.5, std::cos(i * 2 * std::numbers::pi / coin_images));
        coin.images.push_back(std::move(img));
    }
    out.push_back(std::move(coin));

    struct Jewel {
        const char* name;
        Cut cut;
        Rgba colour;
    };
    const std::array<Jewel, 3> jewels{{
        {"spr_yellow_jewel", ring_cut(6, -90), hex(0xffc21a)},
        {"spr_red_jewel", ring_cut(8, -67.5), hex(0xe8203a)},
        {"spr_blue_jewel", diamond_cut(), hex(0x2a8cff)},
    }};
    for (const Jewel& j : jewels) {
        SpriteArt s = pickup_sprite(j.name, jewel_box);
        for (int i = 0; i < jewel_images; ++i) {
            Image img(pickup_size, pickup_size);
            draw_gem(Pen(img), j.cut, j.colour, i);
            s.images.push_back(std::move(img));
        }
        out.push_back(std::move(s));
    }
}

}  // namespace art
