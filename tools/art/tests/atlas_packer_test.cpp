// Packing: every image inside the atlas, none touching another, and the
// manifest pointing at exactly those places.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "atlas_packer.hpp"
#include "manifest_writer.hpp"

namespace art::test {

namespace {

struct Size {
    int w, h, images;
};

// Names follow the position (spr_0, spr_1 and so on) and the images stay blank. Origin, box and
// glyphs keep their defaults, so a test sets only those it looks at.
SpriteList sprites_of(const std::vector<Size>& sizes) {
    SpriteList list;
    for (size_t i = 0; i < sizes.size(); ++i) {
        SpriteArt s;
        s.name = "spr_" + std::to_string(i);
        s.width = sizes[i].w;
        s.height = sizes[i].h;
        for (int k = 0; k < sizes[i].images; ++k) s.images.emplace_back(s.width, s.height);
        list.push_back(std::move(s));
    }
    return list;
}

struct Rect {
    int x0, y0, x1, y1;  // padded cell, exclusive
};

}  // namespace

TEST(AtlasPacker, ImagesStayInsideAndApartWithTheirPadding) {
    const std::vector<std::vector<Size>> cases = {
        {{64, 64, 4}, {96, 96, 1}, {96, 24, 1}},
        {{480, 854, 5}, {480, 120, 5}, {160, 160, 5}, {26, 34, 94}, {32, 40, 12}},
        {{10, 10, 1}},
        {{2046, 5, 1}, {2046, 5, 1}},  // exactly the row width once padded
        {{7, 3, 50}, {3, 7, 50}, {1, 1, 3}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        SpriteList sprites = sprites_of(cases[c]);
        AtlasLayout layout = pack_atlas(sprites, 2048);
        std::vector<Rect> cells;
        for (size_t s = 0; s < sprites.size(); ++s) {
            // The loop below visits placements, not images, so a missing placement would slip
            // through without this count.
            ASSERT_EQ(layout.placements[s].size(), sprites[s].images.size());
            for (const Placement& p : layout.placements[s]) {
                // A placement is the corner of the image itself; the cell adds the padding on all
                // four sides.
                Rect r{p.x - atlas_padding, p.y - atlas_padding, p.x + sprites[s].width + atlas_padding,
                       p.y + sprites[s].height + atlas_padding};
                EXPECT_GE(r.x0, 0);
                EXPECT_GE(r.y0, 0);
                EXPECT_LE(r.x1, layout.width);
                EXPECT_LE(r.y1, layout.height);
                // Compares with all earlier cells of the case, those of other sprites included.
                // Ends are exclusive, so cells may share an edge, but two images never share their
                // padding.
                for (const Rect& o : cells)
                    EXPECT_TRUE(r.x1 <= o.x0 || o.x1 <= r.x0 || r.y1 <= o.y0 || o.y1 <= r.y0)
                        << "cells overlap at " << p.x << "," << p.y;
                cells.push_back(r);
            }
        }
    }
}

TEST(AtlasPacker, RefusesWhatCannotFit) {
    // The padding decides here: 2046 px still fits a row in the test above, and one pixel more
    // does not.
    EXPECT_THROW(pack_atlas(sprites_of({{2047, 10, 1}}), 2048), std::runtime_error);     // wider than a row
    // Only two such images fit side by side, so 20 of them need ten rows, over 10000 px.
    EXPECT_THROW(pack_atlas(sprites_of({{1000, 1000, 20}}), 2048), std::runtime_error);  // taller than 4096
}

// The images are filled edge to edge with opaque red, so alpha alone tells image from padding:
// exactly 255 inside a placement and 0 everywhere else, unused atlas space included.
TEST(AtlasPacker, ComposedAtlasKeepsThePaddingClear) {
    SpriteList sprites = sprites_of({{8, 8, 3}});
    for (Image& img : sprites[0].images) {
        Pen pen(img);
        set_color(pen, hex(0xff0000));
        cairo_paint(pen);
    }
    AtlasLayout layout = pack_atlas(sprites, 64);
    Image atlas = compose_atlas(sprites, layout);
    for (int y = 0; y < atlas.height(); ++y)
        for (int x = 0; x < atlas.width(); ++x) {
            bool inside = false;
            for (const Placement& p : layout.placements[0])
                inside |= x >= p.x && x < p.x + 8 && y >= p.y && y < p.y + 8;
            EXPECT_EQ(atlas.alpha_at(x, y), inside ? 255 : 0) << x << "," << y;
        }
}

// One sprite has a box and glyphs, the other only an origin, so both the written and the left-out
// form of the optional parts are covered.
TEST(ManifestWriter, WritesTheShapeTheGameLoads) {
    SpriteList sprites = sprites_of({{32, 40, 2}, {10, 12, 1}});
    sprites[0].name = "spr_number_font";
    sprites[0].bbox = {0, 0, 32, 40};
    sprites[0].glyphs = {{3, 29}, {10, 22}};
    sprites[1].name = "spr_thing";
    sprites[1].origin_x = 5;
    sprites[1].origin_y = 6;
    AtlasLayout layout = pack_atlas(sprites, 128);
    nlohmann::json doc = manifest_json(sprites, layout, "atlas.png");

    EXPECT_EQ(doc["atlas"], "atlas.png");
    EXPECT_EQ(doc["width"], layout.width);
    EXPECT_EQ(doc["height"], layout.height);
    const auto& font = doc["sprites"]["spr_number_font"];
    EXPECT_EQ(font["w"], 32);
    EXPECT_EQ(font["h"], 40);
    EXPECT_EQ(font["bbox"], nlohmann::json({0, 0, 32, 40}));
    // Pairs of numbers become an array of arrays; nlohmann reads a braced list as an object only
    // if every pair starts with a string.
    EXPECT_EQ(font["glyphs"], nlohmann::json({{3, 29}, {10, 22}}));
    ASSERT_EQ(font["frames"].size(), 2u);
    EXPECT_EQ(font["frames"][1], nlohmann::json({layout.placements[0][1].x, layout.placements[0][1].y}));
    const auto& thing = doc["sprites"]["spr_thing"];
    EXPECT_EQ(thing["origin"], nlohmann::json({5, 6}));
    // An unset box is still written, as four zeros, whereas empty glyphs leave out their key
    // altogether.
    EXPECT_EQ(thing["bbox"], nlohmann::json({0, 0, 0, 0}));
    EXPECT_FALSE(thing.contains("glyphs"));
}

}  // namespace art::test
