// icon_builder: draws the game's application icon, the apple smiling on a
// sky tile, with the art builder's own shapes, at every size the desktop's
// hicolor theme asks for: DIR/hicolor/<n>x<n>/apps/<ID>.png.
//
//   icon_builder DIR ID
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "canvas.hpp"
#include "fruit_drawing.hpp"

namespace {

constexpr std::array<int, 9> icon_sizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr double fruit_box = 64;  // the fruit's own drawing box

void draw_icon(cairo_t* cr, int size) {
    const double s = size;
    // The tile: a rounded square of sky, outlined in the game's ink (thinner on small icons).
    const double line = std::max(1.0, s / 40);
    const double inset = line / 2 + s * 0.02;
    art::rounded_rect_path(cr, inset, inset, s - 2 * inset, s - 2 * inset, s * 0.2);
    art::fill_vertical(cr, inset, s - inset, art::hex(0x7fd3ff), art::hex(0x3d8fe0));
    art::stroke_ink(cr, line);
    // The apple, a little larger than the tile's middle, looking up and happy.
    const double scale = s * 0.84 / fruit_box;
    cairo_save(cr);
    cairo_translate(cr, (s - fruit_box * scale) / 2, (s - fruit_box * scale) / 2 + s * 0.02);
    cairo_scale(cr, scale, scale);
    art::draw_fruit(cr, art::fruit_looks[0], art::Pose{}, art::Expression::happy, 0.5);
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_builder DIR ID\n");
        return 2;
    }
    namespace fs = std::filesystem;
    for (int size : icon_sizes) {
        const std::string n = std::to_string(size);
        fs::path dir = fs::path(argv[1]) / "hicolor" / (n + "x" + n) / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        art::Image image(size, size);
        {
            art::Pen pen(image);
            draw_icon(pen, size);
        }
        cairo_surface_flush(image.surface());
        fs::path file = dir / (std::string(argv[2]) + ".png");
        if (cairo_surface_write_to_png(image.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "icon_builder: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
