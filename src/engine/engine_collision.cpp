// Collision boxes and the queries the game's objects use.
#include <cmath>

#include "engine.hpp"

namespace qv {

// Answers overlap and point queries by walking the active lists and computing boxes from current
// positions, so a move counts at once. Each query first brings in what joined, then skips entries
// destroyed or deactivated since the last rebuild. Instances without a mask neither block nor get
// hit. Where several match, creation order decides which comes first, and move_contact_all builds
// its steps on place_empty.
Instance* Engine::meeting(const Instance& inst, double x, double y, TypeId type) const {
    if (!has_mask(inst) || type < 0) return nullptr;
    fresh_lists();
    Box b = box_at(inst, x, y);
    for (Handle h : by_type_[static_cast<size_t>(type)]) {
        Instance* o = get(h);
        if (!o || o == &inst || !o->active_ || !has_mask(*o)) continue;
        if (b.overlaps(box(*o))) return o;
    }
    return nullptr;
}

bool Engine::place_free(const Instance& inst, double x, double y) const {
    // Without a mask nothing can block it, so every position is free.
    if (!has_mask(inst)) return true;
    fresh_lists();
    Box b = box_at(inst, x, y);
    for (Handle h : active_) {
        Instance* o = get(h);
        if (!o || o == &inst || !o->active_ || !o->solid || !has_mask(*o)) continue;
        if (b.overlaps(box(*o))) return false;
    }
    return true;
}

bool Engine::place_empty(const Instance& inst, double x, double y) const {
    if (!has_mask(inst)) return true;
    fresh_lists();
    Box b = box_at(inst, x, y);
    for (Handle h : active_) {
        Instance* o = get(h);
        if (!o || o == &inst || !o->active_ || !has_mask(*o)) continue;
        if (b.overlaps(box(*o))) return false;
    }
    return true;
}

void Engine::move_contact_all(Instance& inst, double direction, double max_distance) {
    constexpr double deg = 3.14159265358979323846 / 180.0;
    // Angles turn counter-clockwise while y grows downwards, so direction 90 gives dy = -1, which
    // is up.
    double dx = std::cos(direction * deg), dy = -std::sin(direction * deg);
    // Cosine and sine leave tiny remainders at right angles; rounding keeps such moves exactly on
    // their axis.
    if (std::fmod(direction, 90.0) == 0) {
        dx = std::round(dx);
        dy = std::round(dy);
    }
    if (!place_empty(inst, inst.x, inst.y)) return;
    // A distance of 3.7 allows 3 steps, and one below 1 allows none.
    for (int i = 0; i < static_cast<int>(std::floor(max_distance)); ++i) {
        // The step is tested before it is taken, so the instance stops short of the overlap.
        if (!place_empty(inst, inst.x + dx, inst.y + dy)) return;
        inst.x += dx;
        inst.y += dy;
    }
}

std::vector<Instance*> Engine::at_point(double px, double py) const {
    fresh_lists();
    std::vector<Instance*> out;
    for (Handle h : active_) {
        Instance* o = get(h);
        if (o && o->active_ && has_mask(*o) && box(*o).contains(px, py)) out.push_back(o);
    }
    return out;
}

std::vector<Instance*> Engine::tapped(const PointerTap& tap) const {
    fresh_lists();
    std::vector<Instance*> out;
    for (Handle h : active_) {
        Instance* o = get(h);
        if (!o || !o->active_ || !has_mask(*o)) continue;
        // With the view at (300, 0), a tap at (10, 20) tests room point (310, 20). An instance
        // with tap_view_ set uses its own stored offset instead.
        const double vx = o->tap_view_ ? o->tap_view_x_ : view_.x, vy = o->tap_view_ ? o->tap_view_y_ : view_.y;
        if (box(*o).contains(vx + tap.x, vy + tap.y)) out.push_back(o);
    }
    return out;
}

}  // namespace qv
