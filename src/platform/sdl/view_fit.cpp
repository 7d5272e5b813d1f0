/*
 * Works out the view's scale and place in the window, maps window points back through them, and
 * picks a first window size.
 */
#include "view_fit.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

ViewFit fit_view(int window_w, int window_h) {
    ViewFit fit;
    // The default scale of 1 stays, so window_to_view() does not divide by zero.
    if (window_w <= 0 || window_h <= 0) return fit;
    fit.scale = std::min(static_cast<double>(window_w) / view_width, static_cast<double>(window_h) / view_height);
    fit.offset_x = (window_w - view_width * fit.scale) / 2;
    fit.offset_y = (window_h - view_height * fit.scale) / 2;
    return fit;
}

std::optional<PointerTap> window_to_view(const ViewFit& fit, double window_x, double window_y) {
    PointerTap tap{(window_x - fit.offset_x) / fit.scale, (window_y - fit.offset_y) / fit.scale};
    // The far edges are outside: in a 960 x 854 window the view spans x 240 up to, not including,
    // 720.
    if (tap.x < 0 || tap.y < 0 || tap.x >= view_width || tap.y >= view_height) return std::nullopt;
    return tap;
}

WindowSize initial_window_size(int usable_w, int usable_h, int title_bar) {
    int room_h = usable_h - std::max(0, title_bar);
    // On 1366 x 768 with a 32-pixel bar, 736 rows remain, giving 414 x 736.
    if (usable_w <= 0 || room_h <= 0) return {};
    double scale = std::min(static_cast<double>(usable_w) / view_width, static_cast<double>(room_h) / view_height);
    // A whole scale shows every view pixel as a square of window pixels.
    if (scale >= 1) scale = std::floor(scale);
    return {std::max(1, static_cast<int>(std::lround(view_width * scale))),
            std::max(1, static_cast<int>(std::lround(view_height * scale)))};
}

}  // namespace qv
