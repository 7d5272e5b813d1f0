#pragma once
// Where a mostly clear picture has ink: rectangles, apart from each other,
// that hold every pixel that is not fully clear. A software renderer blends
// every pixel it is given, clear or not; drawing a sparse picture (the
// sprinkles that tile over a run's backdrop) box by box blends a fraction of
// the pixels for the same result, since a clear pixel changes nothing.
#include <vector>

#include <SDL.h>

namespace qv {

// The side of the square cells the ink is found in.
inline constexpr int ink_cell = 16;

// `pixels`: height rows of `pitch` bytes, 4 bytes a pixel, alpha at `alpha_byte`.
// Each box is a run of inked cells along a row, or runs of the same span on
// rows one under the other (even a one-cell gap is cheaper to skip than to
// blend: bench sprinkles_boxed);
// they never overlap, so no pixel is drawn twice, and are clipped to the
// picture. Empty for a picture with no ink at all.
std::vector<SDL_Rect> ink_boxes(const void* pixels, int width, int height, int pitch, int alpha_byte);

}  // namespace qv
