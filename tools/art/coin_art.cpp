#include "coin_art.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
constexpr Rgba gold_lit = hex(0xfff3a0), gold = hex(0xffc93a), gold_dark = hex(0xd88a10), rim = hex(0xb86a08);
}

void draw_coin(cairo_t* cr, double cx, double cy, double r, double turn) {
    const double w = std::max(0.12, std::abs(turn));  // never thinner than its edge
    const double line = std::max(1.6, r * 0.11);
    // the edge: a darker band showing on the side the coin turns away from
    const double edge = (1 - w) * r * 0.22;
    if (edge > 0.3) {
        ellipse_path(cr, cx + (turn >= 0 ? edge : -edge), cy, r * w, r);
        fill_outline(cr, rim, line);
    }
    ellipse_path(cr, cx, cy, r * w, r);
    fill_radial(cr, cx - r * w * 0.35, cy - r * 0.4, r * 1.5, gold_lit, gold_dark);
    stroke_ink(cr, line);
    // inner ring and a raised star
    ellipse_path(cr, cx, cy, r * w * 0.72, r * 0.72);
    stroke_ink(cr, line * 0.55, with_alpha(rim, 0.9));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, w, 1);
    star_path(cr, 0, 0, r * 0.48, r * 0.21, 5, 0);
    cairo_restore(cr);
    set_color(cr, turn >= 0 ? gold : gold_dark);
    cairo_fill_preserve(cr);
    stroke_ink(cr, line * 0.5, with_alpha(rim, 0.95));
    highlight(cr, cx - r * w * 0.42, cy - r * 0.45, r * w * 0.22, r * 0.13, -40, 0.85);
}

}  // namespace art
