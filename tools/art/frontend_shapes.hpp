#pragma once
// The front end's shared pieces: raised buttons with their pressed look,
// panels, veils, labels and the small icons several screens reuse, so every
// menu, dialog and card speaks the same cartoon language.
#include <string>

#include "art_types.hpp"
#include "font_face.hpp"

namespace art {

// Height of the darker lip under a raised button; a pressed button sinks by it.
constexpr double button_lip = 5;

// How a button face is drawn: resting, or pressed with a glow of this strength (0..1).
struct Press {
    bool down = false;
    double glow = 0;
};

// A raised rounded button in the rectangle (x, y, w, h), lip included.
// Returns how far the face sank, so labels and icons can follow it.
double raised_button(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba colour, Press press = {});

// A raised round button of radius r centred on (cx, cy), lip included below.
void round_button_face(cairo_t* cr, double cx, double cy, double r, Rgba colour);

// A label in the game's text look, centred on (cx, cy), squeezed to `max_width`.
void label(cairo_t* cr, const FontFace& face, const std::string& text, double cx, double cy, double size,
           double max_width, double outline = 3);

// A panel: a cream card with a thick outline and a soft inner shade.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba body = hex(0xfff6e0));
// A panel with a coloured header band across its top `header_h` pixels.
void header_panel(cairo_t* cr, double x, double y, double w, double h, double radius, double header_h, Rgba header);

// A sunk well inside a panel, where the game writes a number or a name.
void inset_well(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba colour);

// A translucent black veil over the whole image.
void veil(cairo_t* cr, int w, int h, double alpha);

// Small icons, centred on (cx, cy) and sized by `s` (1 is about 40 px).
void star_icon(cairo_t* cr, double cx, double cy, double s, Rgba colour = hex(0xffd23a));
void bird_icon(cairo_t* cr, double cx, double cy, double s);
void trophy_icon(cairo_t* cr, double cx, double cy, double s);
// A cartoon hand with the index finger pointing up; (cx, cy) is the fingertip.
void pointing_hand(cairo_t* cr, double cx, double cy, double s);

// A sprite whose collision box is the whole picture, with its origin.
SpriteArt whole_box_sprite(std::string name, int w, int h, int ox, int oy);

// Draws `n` images of `s` with `draw(cr, i)`.
template <class Draw>
void draw_images(SpriteArt& s, int n, Draw draw) {
    for (int i = 0; i < n; ++i) {
        Image img(s.width, s.height);
        {
            Pen pen(img);
            draw(static_cast<cairo_t*>(pen), i);
        }
        s.images.push_back(std::move(img));
    }
}

}  // namespace art
