/*
 * Wraps Cairo in an owned image, an owned context and free functions that work in two steps: path
 * builders add shapes to the context's current path, and paint functions fill or stroke whatever
 * that path holds. The context is the shared state, so order matters: build the path, run a
 * gradient fill that keeps it, then finish with a call that consumes it, or the leftovers join the
 * next shape. Builders that move or scale the coordinates undo that before returning; the path
 * survives because Cairo keeps it outside the saved state.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>

namespace art {

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Image::Image(int w, int h) : width_(w), height_(h), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
    // Cairo reports failure through an error surface rather than null; on a throw the surface_
    // member, already built, still frees it.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(w) + "x" + std::to_string(h) + " image");
}

int Image::alpha_at(int x, int y) const {
    // Flushing first brings pending drawing into memory. ARGB32 pixels are native-endian 32-bit
    // words with alpha in the top byte; x and y must lie inside the image, since they go straight
    // into the address.
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());
    std::uint32_t px;
    std::memcpy(&px, data + y * stride + x * 4, sizeof px);
    return static_cast<int>(px >> 24);
}

Pen::Pen(const Image& target) : cr_(cairo_create(target.surface())) {
    cairo_set_line_join(cr_.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_.get(), CAIRO_LINE_CAP_ROUND);
}

void set_color(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Restoring the scale before any stroke keeps the outline evenly wide. A zero rx or ry is an
    // invalid matrix and puts the context in an error state.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double q = std::numbers::pi / 2;
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -q, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, q);
    cairo_arc(cr, x + r, y + h - r, r, q, 2 * q);
    cairo_arc(cr, x + r, y + r, r, 2 * q, 3 * q);
    cairo_close_path(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn_deg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // The -90 puts the first tip straight up when turn_deg is 0. With 5 points the angle steps
        // by 36 degrees, tips on even i and notches on odd i.
        double a = (turn_deg - 90) * std::numbers::pi / 180 + i * std::numbers::pi / points;
        double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fill_outline(cairo_t* cr, Rgba fill, double line_width, Rgba line) {
    set_color(cr, fill);
    cairo_fill_preserve(cr);
    stroke_ink(cr, line_width, line);
}

void fill_union_outline(cairo_t* cr, Rgba fill, double line_width, Rgba line) {
    set_color(cr, line);
    // The stroke is centred on the edge and an opaque fill hides its inner half, so a line_width
    // of 1.8 is stroked at 3.6 and 1.8 stays visible.
    cairo_set_line_width(cr, line_width * 2);
    cairo_stroke_preserve(cr);
    set_color(cr, fill);
    cairo_fill(cr);
}

void fill_vertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(p);
}

void fill_radial(cairo_t* cr, double lx, double ly, double radius, Rgba lit, Rgba shade) {
    cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, radius * 0.05, lx, ly, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, lit.r, lit.g, lit.b, lit.a);
    cairo_pattern_add_color_stop_rgba(p, 1, shade.r, shade.g, shade.b, shade.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void stroke_ink(cairo_t* cr, double line_width, Rgba line) {
    set_color(cr, line);
    cairo_set_line_width(cr, line_width);
    cairo_stroke(cr);
}

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double angle_deg, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle_deg * std::numbers::pi / 180);
    ellipse_path(cr, 0, 0, rx, ry);
    cairo_restore(cr);
    set_color(cr, hex(0xffffff, alpha));
    cairo_fill(cr);
}

void paint_image(cairo_t* cr, const Image& src, double x, double y, double alpha) {
    cairo_save(cr);
    cairo_set_source_surface(cr, src.surface(), x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void sprinkle(cairo_t* cr, double x, double y, double angle, double length, double thickness, Rgba c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // Half the thickness as radius makes both ends semicircles.
    rounded_rect_path(cr, -length / 2, -thickness / 2, length, thickness, thickness / 2);
    cairo_restore(cr);
    set_color(cr, c);
    cairo_fill(cr);
}

}  // namespace art
