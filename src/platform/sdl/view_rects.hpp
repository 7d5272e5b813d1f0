#pragma once
// Rectangle arithmetic for the drawing's inner loops, inline: SDL's own
// functions are calls into its library, and a frame's damage and drawing make
// thousands of them. Empty rectangles meet nothing, as with SDL's.
#include <algorithm>

#include <SDL.h>

namespace qv {

inline bool rect_empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

inline bool rects_meet(const SDL_Rect& a, const SDL_Rect& b) {
    return !rect_empty(a) && !rect_empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The rectangle both hold, into `out`; false, leaving `out` as it was, when they do not meet.
inline bool rects_common(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    if (!rects_meet(a, b)) return false;
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    out = {x0, y0, std::min(a.x + a.w, b.x + b.w) - x0, std::min(a.y + a.h, b.y + b.h) - y0};
    return true;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline SDL_Rect rects_joined(const SDL_Rect& a, const SDL_Rect& b) {
    if (rect_empty(a)) return b;
    if (rect_empty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

inline bool rect_holds(const SDL_Rect& outer, const SDL_Rect& r) {
    return !rect_empty(r) && r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
}

}  // namespace qv
