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

long area_of(const SDL_Rect& r) { return long{r.w} * long{r.h}; }

// Two parts are drawn as one when the box around them adds no more than this
// many pixels to theirs: a part costs SDL a call for each blit it meets, about
// what copying and blending this many pixels costs.
constexpr long join_slack = 4096;
// More parts than this are drawn as the one box around them.
constexpr std::size_t most_areas = 24;

// Adds `r` to `areas`, joined with every part it overlaps or is close to:
// parts never overlap, since each is drawn whole from the frame's first
// picture up, and pixels in two parts would be drawn twice.
void add_area(std::vector<SDL_Rect>& areas, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (std::size_t i = 0; i < areas.size();) {
        SDL_Rect both = joined(areas[i], r);
        if (!SDL_HasIntersection(&areas[i], &r) && area_of(both) > area_of(areas[i]) + area_of(r) + join_slack) {
            ++i;
            continue;
        }
        r = both;
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;  // the bigger part may now be close to one passed over
    }
    areas.push_back(r);
}

void add_pixels_of(std::vector<SDL_Rect>& areas, const DrawnBlit& d, const SDL_Rect& view) {
    if (d.paints.empty()) return add_area(areas, inside(d.reach, view));
    for (const SDL_Rect& p : d.paints) add_area(areas, inside(p, view));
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

std::vector<SDL_Rect> changed_areas(const std::vector<DrawnBlit>& last, const std::vector<DrawnBlit>& now,
                                    const SDL_Rect& view) {
    std::vector<SDL_Rect> areas;
    for (std::size_t i = 0; i < std::max(last.size(), now.size()); ++i) {
        if (i < last.size() && i < now.size() && last[i] == now[i]) continue;
        if (i < last.size()) add_pixels_of(areas, last[i], view);
        if (i < now.size()) add_pixels_of(areas, now[i], view);
    }
    if (areas.size() > most_areas) {
        SDL_Rect all{};
        for (const SDL_Rect& a : areas) all = joined(all, a);
        areas.assign(1, all);
    }
    // A blit drawn whole that reaches into a part takes the part out to its edges.
    for (bool grown = !areas.empty(); grown;) {
        grown = false;
        for (std::size_t i = 0; i < areas.size() && !grown; ++i)
            for (const DrawnBlit& d : now) {
                if (d.clips_exactly || !SDL_HasIntersection(&d.reach, &areas[i])) continue;
                SDL_Rect bigger = joined(areas[i], inside(d.reach, view));
                if (same_rect(bigger, areas[i])) continue;
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                add_area(areas, bigger);
                grown = true;
                break;
            }
    }
    return areas;
}

}  // namespace qv
