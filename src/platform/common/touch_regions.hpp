#pragma once
// Touch regions bound to key codes, shared by every input backend: while a
// touch lies inside a region, its key counts as held, and the key goes down
// and up as touches enter and leave, like a key of the keyboard would.
#include <map>
#include <set>
#include <vector>

#include "engine/platform.hpp"

namespace qv {

class TouchRegions {
public:
    int add(const ScreenRect& area, int key);
    void remove(int handle);
    // Adds the keys that the touches (view pixels) hold to the frame: to
    // `held`, and to `pressed` / `released` when that changes whether the key
    // is held at all. `out.held` must already hold the frame's other keys.
    void apply(const std::vector<PointerTap>& touches, InputFrame& out);

private:
    struct Region {
        ScreenRect area;
        int key;
    };
    std::map<int, Region> regions_;
    std::set<int> holding_;  // keys the regions held after the last frame
    int next_handle_ = 1;
};

}  // namespace qv
