#pragma once
// Where the 480 x 854 view sits inside a window of any size: the largest
// scale that fits, centred, with black bars on the two long sides.
#include <optional>

#include "engine/platform.hpp"

namespace qv {

inline constexpr int view_width = 480;
inline constexpr int view_height = 854;

struct ViewFit {
    double scale = 1;                   // window pixels per view pixel
    double offset_x = 0, offset_y = 0;  // the view's top-left corner in window pixels
};

ViewFit fit_view(int window_w, int window_h);

// A point in window pixels as view pixels; empty when it lies in a bar.
std::optional<PointerTap> window_to_view(const ViewFit& fit, double window_x, double window_y);

struct WindowSize {
    int w = view_width, h = view_height;
};

// The window's first size: the largest whole scale of the view that fits the
// display's usable area less `title_bar` pixels at the top (so the window's
// title bar stays on screen), or the scale that just fits on a display too
// small for the view at 1:1.
WindowSize initial_window_size(int usable_w, int usable_h, int title_bar);
// The first window leaves room above it in the usable area for its title bar.
inline constexpr int first_window_title_bar = 32;

}  // namespace qv
