#pragma once
// The five world skins: each is a palette that every skinned sprite
// (backdrop, tiled layer, platforms, decorations, start floor) draws from.
#include <array>

#include "canvas.hpp"

namespace art {

enum class World { meadow = 1, candy, ice, desert, space };

struct WorldPalette {
    World world;
    Rgba sky_top, sky_bottom;        // backdrop gradient
    Rgba far, near;                  // scenery layers, far to near
    Rgba slab_top, slab, slab_dark;  // platform surface, body and shade
    Rgba accent, accent2;            // motif colours (flowers, sprinkles, glow...)
};

inline constexpr std::array<WorldPalette, 5> world_palettes{{
    {World::meadow, hex(0x4fb8f5), hex(0xc9f0ff), hex(0x8fd46a), hex(0x5fb84a), hex(0x6fd24a), hex(0xa86b3c),
     hex(0x7a4a26), hex(0xff5f8f), hex(0xffe14a)},
    {World::candy, hex(0xff9fd0), hex(0xffe8f4), hex(0xffc2e2), hex(0x9ff0d6), hex(0xfff4fa), hex(0xff7ab8),
     hex(0xd94f93), hex(0x7de8c8), hex(0xffd84d)},
    {World::ice, hex(0x7cc8f2), hex(0xe6f7ff), hex(0xc6e6fa), hex(0xeaf8ff), hex(0xffffff), hex(0x9fdcf7),
     hex(0x5aa9d6), hex(0xd8f4ff), hex(0x7fe0ff)},
    {World::desert, hex(0xff6f5e), hex(0xffd27a), hex(0xd9724a), hex(0xf0a25a), hex(0xf7c77a), hex(0xd99451),
     hex(0xa8643a), hex(0x5fae4a), hex(0xfff0a0)},
    {World::space, hex(0x1a0f3d), hex(0x4a2a7a), hex(0x3a2470), hex(0x6a3fa0), hex(0x7fe8ff), hex(0x8a8fb8),
     hex(0x4f527a), hex(0x7fe8ff), hex(0xff8ae0)},
}};

inline const WorldPalette& palette_of(int skin) { return world_palettes[static_cast<size_t>(skin - 1)]; }

// One drawing for each world, in the order of World; a family of pictures
// (backdrops, tiles, platforms, floors) draws the one of the palette's world.
using WorldPainter = void (*)(cairo_t*, const WorldPalette&);
using WorldPainters = std::array<WorldPainter, 5>;

inline void paint_world(cairo_t* cr, const WorldPalette& p, const WorldPainters& painters) {
    painters[static_cast<size_t>(p.world) - 1](cr, p);
}

}  // namespace art
