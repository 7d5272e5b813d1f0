// Platform sprites: the common and the breaking platform of each world skin,
// and the neutral riveted platform every skin shares.
#include <string>

#include "builders.hpp"
#include "platform_art.hpp"

namespace art {

namespace {

constexpr int plain_w = 96, plain_h = 28;

// Returns a sprite without images, which the caller has to add. The origin is set to the middle
// across only.
SpriteArt slab_sprite(const std::string& name, int w, int h) {
    SpriteArt s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.origin_x = w / 2;
    s.bbox = full_box(w, h);
    return s;
}

// Riveted steel: grey-blue so it sits in every world's palette.
void draw_plain(cairo_t* cr) {
    rounded_rect_path(cr, 1.5, 1.5, plain_w - 3, plain_h - 3, 6);
    fill_vertical(cr, 1.5, plain_h - 1.5, hex(0xc9d2dc), hex(0x6d7888));
    cairo_save(cr);
    // Clips to the path that fill_vertical left in place, so the square-cornered rim and lip
    // follow the rounded shape. The clip uses the path up, hence the second rounded_rect_path
    // before the outline.
    cairo_clip(cr);
    // bevel: a bright top rim and a dark lower lip
    cairo_rectangle(cr, 0, 0, plain_w, 5);
    set_color(cr, hex(0xffffff, 0.45));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, plain_h - 7, plain_w, 7);
    set_color(cr, hex(0x3a4456, 0.35));
    cairo_fill(cr);
    // Two seams split the 96 px into three plates of 32 px.
    for (double x : {32.0, 64.0}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, plain_h);
    }
    cairo_set_line_width(cr, 1.5);
    set_color(cr, hex(0x4a5466, 0.8));
    cairo_stroke(cr);
    for (double x : {33.5, 65.5}) {
        cairo_move_to(cr, x, 5);
        cairo_line_to(cr, x, plain_h - 7);
    }
    cairo_set_line_width(cr, 1);
    set_color(cr, hex(0xffffff, 0.4));
    cairo_stroke(cr);
    cairo_restore(cr);
    rounded_rect_path(cr, 1.5, 1.5, plain_w - 3, plain_h - 3, 6);
    stroke_ink(cr, 2.5);
    // Two columns per plate, 8 px in from its edges, as at 40 and 56 for the plate from 32 to 64.
    for (double x : {8.0, 24.0, 40.0, 56.0, 72.0, 88.0})
        for (double y : {9.0, 18.0}) {
            ellipse_path(cr, x, y, 2.1, 2.1);
            // The gradient's centre sits up and to the left, so the rivet looks domed.
            fill_radial(cr, x - 0.7, y - 0.7, 2.4, hex(0xf4f7fa), hex(0x7a8596));
            stroke_ink(cr, 1.1);
        }
}

}  // namespace

void add_platform_sprites(SpriteList& out) {
    for (int skin = 1; skin <= 5; ++skin) {
        for (bool cracked : {false, true}) {
            std::string name =
                std::string(cracked ? "spr_platform_destroyed_" : "spr_platform_") + std::to_string(skin) + "_1";
            // Both variants share size and origin, so one can replace the other without shifting.
            // Skin 3 gives spr_platform_3_1 and spr_platform_destroyed_3_1.
            SpriteArt s = slab_sprite(name, platform_w, platform_h);
            Image img(platform_w, platform_h);
            // The temporary Pen is gone at the end of this statement, before the image is moved
            // into the sprite.
            draw_platform(Pen(img), skin, cracked);
            s.images.push_back(std::move(img));
            out.push_back(std::move(s));
        }
    }
    SpriteArt plain = slab_sprite("spr_platform_plain", plain_w, plain_h);
    Image img(plain_w, plain_h);
    draw_plain(Pen(img));
    plain.images.push_back(std::move(img));
    out.push_back(std::move(plain));
}

}  // namespace art
