#pragma once
// How the packed atlas is cut: one region per run of a sprite's images that
// sit side by side on one shelf of the atlas, so a region is decoded, drawn
// from and let go as one piece, and a screen holds only the sprites it shows.
// A large image stands alone.
#include <vector>

#include <SDL.h>

#include "engine/sprites.hpp"

namespace qv {

// The widest gap between two images side by side that still joins them in
// one run: the clear border the art builder leaves on each side of an image.
inline constexpr int atlas_run_gap = 2;
// An image this large (a quarter of the view) is a region of its own: a
// screen shows a few of such a sprite's images at once (a shop list's bands
// as it scrolls), and holds only those.
inline constexpr long own_region_pixels = 480L * 854 / 4;

// The regions of the atlas sprites of `sprites` (run-time pictures have none),
// exactly the images' rectangles and the gaps between them, clipped to the
// atlas's width x height. A region's texture ends at its images' edges, so a
// scaled picture repeats its edge rather than fading into its neighbour.
std::vector<SDL_Rect> atlas_regions(const SpriteSet& sprites, int atlas_width, int atlas_height);

}  // namespace qv
