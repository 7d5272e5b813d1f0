#pragma once
// Drawing helpers over Cairo: an owned ARGB image, colours, and the path and
// paint shortcuts every sprite module shares, so the cartoon style (thick dark
// outline, soft shading, one white highlight) is written once.
#include <cairo.h>

#include <cstdint>
#include <memory>

namespace art {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB to a colour.
constexpr Rgba hex(std::uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

Rgba mix(Rgba a, Rgba b, double t);
inline Rgba lighter(Rgba c, double t) { return mix(c, hex(0xffffff, c.a), t); }
inline Rgba darker(Rgba c, double t) { return mix(c, hex(0x000000, c.a), t); }
constexpr Rgba with_alpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

// The one outline colour of the whole game: a dark navy that reads on every skin.
constexpr Rgba ink = hex(0x2a2140);

// An owned Cairo image surface (premultiplied ARGB32).
class Image {
public:
    Image(int w, int h);
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_.get(); }
    // Alpha of pixel (x, y), 0..255.
    int alpha_at(int x, int y) const;

private:
    struct SurfaceFree {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    int width_, height_;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface_;
};

// An owned drawing context on an image.
class Pen {
public:
    explicit Pen(const Image& target);
    cairo_t* operator*() const { return cr_.get(); }
    operator cairo_t*() const { return cr_.get(); }

private:
    struct ContextFree {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };
    std::unique_ptr<cairo_t, ContextFree> cr_;
};

void set_color(cairo_t* cr, Rgba c);

// Paths (they add to the current path; nothing is painted).
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry);
void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r);
// One candy sprinkle: a rounded bar of the given length and thickness centred
// on (x, y), turned by `angle` radians.
void sprinkle(cairo_t* cr, double x, double y, double angle, double length, double thickness, Rgba c);
void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn_deg);

// Paint the current path: fill with a colour, then stroke the outline;
// the path is consumed.
void fill_outline(cairo_t* cr, Rgba fill, double line_width, Rgba line = ink);
// Paint a path made of overlapping parts (petals, puffs) as one shape: the
// outline is stroked first and the fill covers its inner half, so only the
// outer edge of the union shows. The path is consumed.
void fill_union_outline(cairo_t* cr, Rgba fill, double line_width, Rgba line = ink);
// Fill with a vertical gradient from `top` (at y0) to `bottom` (at y1), keeping the path.
void fill_vertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
// Fill with a radial gradient lit from (lx, ly), keeping the path.
void fill_radial(cairo_t* cr, double lx, double ly, double radius, Rgba lit, Rgba shade);
// Stroke the current path in ink with round joins and consume it.
void stroke_ink(cairo_t* cr, double line_width, Rgba line = ink);

// The white highlight every shaded shape carries.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double angle_deg, double alpha = 0.75);

// Draw `src` over the current target at (x, y) with the given opacity.
void paint_image(cairo_t* cr, const Image& src, double x, double y, double alpha = 1.0);

}  // namespace art
