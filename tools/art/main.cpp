// art_builder: draws every sprite of the game in code and writes the texture
// atlas (atlas.png) and its manifest (manifest.json) into --out, and the
// banner picture the score server serves (banner/ads1.png).
//
//   art_builder --out DIR --number-font FILE --text-font FILE
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "atlas_packer.hpp"
#include "banner_picture.hpp"
#include "builders.hpp"
#include "font_face.hpp"
#include "manifest_writer.hpp"
#include "sprite_checks.hpp"

namespace {

struct Options {
    std::string out_dir, number_font, text_font;
};

constexpr const char* usage = "usage: art_builder --out DIR --number-font FILE --text-font FILE";

Options parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument("missing value after " + flag);
        std::string value = argv[++i];
        if (flag == "--out")
            o.out_dir = value;
        else if (flag == "--number-font")
            o.number_font = value;
        else if (flag == "--text-font")
            o.text_font = value;
        else
            throw std::invalid_argument("unknown option " + flag);
    }
    if (o.out_dir.empty() || o.number_font.empty() || o.text_font.empty())
        throw std::invalid_argument("--out, --number-font and --text-font are all required");
    return o;
}

// Rows this wide fit eight full-screen pictures side by side and keep the atlas square-ish.
constexpr int atlas_row_width = 4096;

void build(const Options& o) {
    const art::FontFace number_face(o.number_font);
    const art::FontFace text_face(o.text_font);

    const art::SpriteList sprites = art::draw_all_sprites(number_face, text_face);
    art::check_sprites(sprites);

    art::AtlasLayout layout = art::pack_atlas(sprites, atlas_row_width);
    art::Image atlas = art::compose_atlas(sprites, layout);

    namespace fs = std::filesystem;
    fs::create_directories(o.out_dir);
    const fs::path png = fs::path(o.out_dir) / "atlas.png";
    if (cairo_surface_write_to_png(atlas.surface(), png.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + png.string());
    const fs::path banner = fs::path(o.out_dir) / "banner" / "ads1.png";
    fs::create_directories(banner.parent_path());
    if (cairo_surface_write_to_png(art::banner_picture(sprites).surface(), banner.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + banner.string());
    const fs::path json = fs::path(o.out_dir) / "manifest.json";
    std::ofstream out(json);
    // Compact: only the game reads it, and it is installed with the game and the page.
    out << art::manifest_json(sprites, layout, "atlas.png").dump() << '\n';
    if (!out) throw std::runtime_error("cannot write " + json.string());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse_options(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "art_builder: " << e.what() << '\n' << usage << '\n';
        return 2;
    }
    try {
        build(options);
    } catch (const std::exception& e) {
        std::cerr << "art_builder: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
