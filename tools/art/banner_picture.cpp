/*
 * Looks up two sprites by name and paints the first picture of each onto a new image of the card's
 * size.
 */
#include "banner_picture.hpp"

#include <stdexcept>
#include <string>

namespace art {

namespace {

const SpriteArt& find_sprite(const SpriteList& sprites, const std::string& name) {
    for (const SpriteArt& s : sprites)
        if (s.name == name) return s;
    throw std::runtime_error("no sprite " + name + " for the banner picture");
}

}  // namespace

Image banner_picture(const SpriteList& sprites) {
    const SpriteArt& card = find_sprite(sprites, "spr_ad_game_Vt");
    const SpriteArt& frame = find_sprite(sprites, "spr_vantorel_ads");
    Image picture(card.width, card.height);
    Pen pen(picture);
    // The frame comes last so that it lies over the card.
    for (const SpriteArt* layer : {&card, &frame}) {
        cairo_set_source_surface(pen, layer->images.front().surface(), 0, 0);
        cairo_paint(pen);
    }
    // Completes pending drawing before the caller reads the pixels.
    cairo_surface_flush(picture.surface());
    return picture;
}

}  // namespace art
