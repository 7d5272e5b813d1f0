#include "frame_damage.hpp"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The smallest rectangle holding both; an empty one adds nothing.
SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

SDL_Rect inside(const SDL_Rect& r, const SDL_Rect& view) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&r, &view, &out)) return {};
    return out;
}

}  // namespace

bool DrawnBlit::operator==(const DrawnBlit& o) const {
    return same_rect(source, o.source) && picture == o.picture && dst.x == o.dst.x && dst.y == o.dst.y &&
           dst.w == o.dst.w && dst.h == o.dst.h && angle == o.angle && centre.x == o.centre.x &&
           centre.y == o.centre.y && flip == o.flip && r == o.r && g == o.g && b == o.b && a == o.a &&
           opaque_copy == o.opaque_copy;
}

SDL_Rect blit_reach(const SDL_FRect& dst, double angle, const SDL_FPoint& centre) {
    double x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    if (angle != 0) {
        const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
        const double px = dst.x + centre.x, py = dst.y + centre.y;
        double lx = 1e9, ly = 1e9, hx = -1e9, hy = -1e9;
        for (double cx : {x0, x1})
            for (double cy : {y0, y1}) {
                const double rx = px + (cx - px) * c - (cy - py) * s, ry = py + (cx - px) * s + (cy - py) * c;
                lx = std::min(lx, rx), ly = std::min(ly, ry), hx = std::max(hx, rx), hy = std::max(hy, ry);
            }
        x0 = lx, y0 = ly, x1 = hx, y1 = hy;
    }
    // SDL cuts destinations to whole pixels and rounds a turned picture's box outwards.
    constexpr int margin = 2;
    const int left = static_cast<int>(std::floor(x0)) - margin, top = static_cast<int>(std::floor(y0)) - margin;
    return {left, top, static_cast<int>(std::ceil(x1)) + margin - left, static_cast<int>(std::ceil(y1)) + margin - top};
}

SDL_Rect changed_area(const std::vector<DrawnBlit>& last, const std::vector<DrawnBlit>& now, const SDL_Rect& view) {
    SDL_Rect area{};
    for (std::size_t i = 0; i < std::max(last.size(), now.size()); ++i) {
        if (i < last.size() && i < now.size() && last[i] == now[i]) continue;
        if (i < last.size()) area = joined(area, inside(last[i].reach, view));
        if (i < now.size()) area = joined(area, inside(now[i].reach, view));
    }
    // A blit drawn whole that reaches into the area takes the area out to its edges.
    for (bool grown = area.w > 0; grown;) {
        grown = false;
        for (const DrawnBlit& d : now) {
            if (d.clips_exactly || !SDL_HasIntersection(&d.reach, &area)) continue;
            SDL_Rect bigger = joined(area, inside(d.reach, view));
            if (!same_rect(bigger, area)) area = bigger, grown = true;
        }
    }
    return area;
}

}  // namespace qv
