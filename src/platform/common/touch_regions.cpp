/*
 * Compares the keys under touch now with those kept in `holding_` from the previous apply, and
 * turns the differences into presses and releases.
 */
#include "platform/common/touch_regions.hpp"

#include <algorithm>

namespace qv {

int TouchRegions::add(const ScreenRect& area, int key) {
    int handle = next_handle_++;
    regions_.emplace(handle, Region{area, key});
    return handle;
}

// If a touch was holding this region's key, `holding_` still has it, so the next apply can release
// it.
void TouchRegions::remove(int handle) { regions_.erase(handle); }

void TouchRegions::apply(const std::vector<PointerTap>& touches, InputFrame& out) {
    std::set<int> now;
    for (const auto& [handle, region] : regions_)
        for (const PointerTap& t : touches)
            if (region.area.contains(t.x, t.y)) now.insert(region.key);
    auto held_elsewhere = [&](int key) { return std::find(out.held.begin(), out.held.end(), key) != out.held.end(); };
    for (int key : now)
        if (!holding_.count(key) && !held_elsewhere(key)) out.pressed.push_back(key);
    for (int key : holding_)
        if (!now.count(key) && !held_elsewhere(key)) out.released.push_back(key);
    // Added last: held_elsewhere reads this list, so adding earlier would hide the new presses.
    for (int key : now)
        if (!held_elsewhere(key)) out.held.push_back(key);
    std::sort(out.held.begin(), out.held.end());
    holding_ = std::move(now);
}

}  // namespace qv
