/*
 * Lays out the sprite images on shelves and then copies them into one picture. pack_atlas only
 * computes positions, indexed by sprite and image, and compose_atlas reads them back by the same
 * indices, so both must get the same unchanged sprite list.
 */
#include "atlas_packer.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace art {

AtlasLayout pack_atlas(const SpriteList& sprites, int row_width) {
    struct Item {
        size_t sprite, image;
        int w, h;  // padded size
    };
    std::vector<Item> items;
    for (size_t s = 0; s < sprites.size(); ++s)
        for (size_t i = 0; i < sprites[s].images.size(); ++i)
            items.push_back({s, i, sprites[s].width + 2 * atlas_padding, sprites[s].height + 2 * atlas_padding});
    // Tallest first keeps shelves tight; ties keep the sprites' own order so
    // the layout never depends on the sort's whims.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.h > b.h; });

    AtlasLayout layout;
    layout.placements.resize(sprites.size());
    for (size_t s = 0; s < sprites.size(); ++s) layout.placements[s].resize(sprites[s].images.size());

    int shelf_y = 0, shelf_h = 0, x = 0;
    for (const Item& it : items) {
        if (it.w > row_width)
            throw std::runtime_error("sprite " + sprites[it.sprite].name + " is wider than the atlas");
        // An item that ends exactly at row_width still fits. With a row of 100, padded widths 60
        // and 40 share a shelf, while 60 and 50 do not.
        if (x + it.w > row_width) {
            shelf_y += shelf_h;
            x = 0;
            shelf_h = 0;
        }
        layout.placements[it.sprite][it.image] = {x + atlas_padding, shelf_y + atlas_padding};
        x += it.w;
        layout.width = std::max(layout.width, x);
        shelf_h = std::max(shelf_h, it.h);
    }
    // The last shelf is still open after the loop, so its height is added here.
    layout.height = shelf_y + shelf_h;
    if (layout.width > atlas_max_size || layout.height > atlas_max_size)
        throw std::runtime_error("the atlas would be " + std::to_string(layout.width) + "x" +
                                 std::to_string(layout.height) + ", more than " + std::to_string(atlas_max_size));
    return layout;
}

Image compose_atlas(const SpriteList& sprites, const AtlasLayout& layout) {
    Image atlas(layout.width, layout.height);
    Pen pen(atlas);
    // Copies pixels with their alpha instead of blending them.
    cairo_set_operator(pen, CAIRO_OPERATOR_SOURCE);
    for (size_t s = 0; s < sprites.size(); ++s)
        for (size_t i = 0; i < sprites[s].images.size(); ++i) {
            const Placement& p = layout.placements[s][i];
            cairo_surface_flush(sprites[s].images[i].surface());
            cairo_set_source_surface(pen, sprites[s].images[i].surface(), p.x, p.y);
            // The fill is limited to the image's own rectangle: with this operator, painting
            // without bounds would clear the images already placed.
            cairo_rectangle(pen, p.x, p.y, sprites[s].width, sprites[s].height);
            cairo_fill(pen);
        }
    return atlas;
}

}  // namespace art
