#pragma once
// The shop screens in the real game, and what their frames draw.
#include <string>
#include <vector>

#include "support/drawn_sprites.hpp"
#include "support/front_end_world.hpp"

namespace qv::test {

// Where the sprite's origin was put in the room, for each of its blits.
struct DrawnAt {
    double x, y;
};
inline std::vector<DrawnAt> drawn_at(FrontEndWorld& w, const std::string& sprite) {
    const Sprite& s = w.engine().sprites().get(w.engine().sprite(sprite));
    const RoomView& v = w.engine().view();
    std::vector<DrawnAt> out;
    for (const Blit& b : blits_of(w, sprite)) out.push_back({b.dst_x + s.origin_x + v.x, b.dst_y + s.origin_y + v.y});
    return out;
}

// A view as tall as the room, so a frame draws every row of the list, not
// only those a player sees at once.
inline void see_whole_list(FrontEndWorld& w) { w.engine().view().height = w.engine().room().height; }

// A shop screen entered from a profile with this purse, one frame run.
inline void open_shop(FrontEndWorld& w, double coins) {
    w.run();
    w.globals().Coins_player = coins;
}

}  // namespace qv::test
