// Deactivation and activation. Inactive instances do not move, so they are
// filed by the y-bands their boxes span; activating a region then looks only at
// the bands it meets, and a frame's cost follows what is active, not the room.
#include <algorithm>
#include <cmath>

#include "engine.hpp"

namespace qv {

int Engine::bucket_of(double y) const {
    int last = static_cast<int>(inactive_buckets_.size()) - 1;
    if (last < 0) return 0;
    double b = std::floor(y / bucket_size) + 1;  // bucket 0 takes everything above the room
    return static_cast<int>(std::clamp(b, 0.0, static_cast<double>(last)));
}

void Engine::file_inactive(Slot& slot) {
    if (inactive_buckets_.empty()) return;
    Box b = has_mask(*slot.inst) ? box(*slot.inst) : Box{slot.inst->x, slot.inst->y, slot.inst->x, slot.inst->y};
    slot.bucket_first = bucket_of(b.top);
    slot.bucket_last = bucket_of(b.bottom);
    for (int k = slot.bucket_first; k <= slot.bucket_last; ++k)
        inactive_buckets_[static_cast<size_t>(k)].push_back(slot.inst->handle_);
}

void Engine::unfile_inactive(Slot& slot) {
    Handle h = slot.inst->handle_;
    for (int k = slot.bucket_first; k <= slot.bucket_last && k < static_cast<int>(inactive_buckets_.size()); ++k) {
        auto& bucket = inactive_buckets_[static_cast<size_t>(k)];
        auto it = std::find(bucket.begin(), bucket.end(), h);
        if (it != bucket.end()) {
            *it = bucket.back();
            bucket.pop_back();
        }
    }
    slot.bucket_first = 0;
    slot.bucket_last = -1;
}

void Engine::deactivate(Instance& inst) {
    if (!inst.active_ || inst.destroyed_) return;
    inst.active_ = false;
    Slot& slot = slots_[inst.handle_.slot];
    // Still listed, it is skipped until a phase boundary compacts the lists;
    // activated again before then, it simply stays where it is.
    if (slot.in_active_list) ++stale_;
    file_inactive(slot);
}

void Engine::activate(Instance& inst) {
    if (inst.active_ || inst.destroyed_) return;
    Slot& slot = slots_[inst.handle_.slot];
    unfile_inactive(slot);
    inst.active_ = true;
    if (slot.in_active_list) {
        --stale_;
        return;
    }
    joining_.push_back(inst.handle_);
    lists_dirty_ = true;
}

void Engine::deactivate_type(TypeId t) {
    if (t == no_type) return;
    fresh_lists();
    std::vector<Handle> list = by_type_.at(static_cast<size_t>(t));
    for (Handle h : list)
        if (Instance* i = get(h)) deactivate(*i);
}

void Engine::activate_type(TypeId t) {
    if (t == no_type) return;
    for (auto& slot : slots_)
        if (slot.inst && !slot.inst->active_ && types_.is_a(slot.inst->type, t)) activate(*slot.inst);
}

void Engine::activate_region(double x, double y, double w, double h) {
    if (inactive_buckets_.empty()) return;
    Box region{x, y, x + w, y + h};
    int first = bucket_of(y), last = bucket_of(y + h);
    std::vector<Handle> found;
    for (int k = first; k <= last; ++k) {
        for (Handle hd : inactive_buckets_[static_cast<size_t>(k)]) {
            Instance* i = get(hd);
            if (!i || i->active_) continue;
            Box b = has_mask(*i) ? box(*i) : Box{i->x, i->y, i->x, i->y};
            // Touching the region's edge counts: a box that only reaches the
            // view's bottom row is in view.
            if (b.left <= region.right && region.left <= b.right && b.top <= region.bottom && region.top <= b.bottom)
                found.push_back(hd);
        }
    }
    for (Handle hd : found)
        if (Instance* i = get(hd)) activate(*i);
}

void Engine::deactivate_region(double x, double y, double w, double h, bool inside) {
    fresh_lists();
    Box region{x, y, x + w, y + h};
    std::vector<Handle> list = active_;
    for (Handle hd : list) {
        Instance* i = get(hd);
        if (!i) continue;
        Box b = has_mask(*i) ? box(*i) : Box{i->x, i->y, i->x, i->y};
        bool meets =
            b.left <= region.right && region.left <= b.right && b.top <= region.bottom && region.top <= b.bottom;
        if (meets == inside) deactivate(*i);
    }
}

}  // namespace qv
