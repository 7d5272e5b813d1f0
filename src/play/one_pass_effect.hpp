#pragma once
// The short effects that play their animation once and then remove
// themselves: the bounce puff, the sparkle, the enemy explosion and the falling
// pieces of a broken platform. They differ only in these figures.
#include "core/game_object.hpp"

namespace qv {

struct OnePassLook {
    double image_speed;  // images per frame
    double fall_speed;   // pixels per frame downward; 0 stays put
};

inline constexpr OnePassLook bounce_puff_look{0.6, 0};
inline constexpr OnePassLook sparkle_look{0.3, 0};
inline constexpr OnePassLook explosion_look{0.5, 0};
inline constexpr OnePassLook falling_piece_look{0.3, 4};

class OnePassEffect : public GameObject {
public:
    explicit OnePassEffect(const OnePassLook& look) : look_(look) {}
    void on_create() override {
        image_speed = look_.image_speed;
        if (look_.fall_speed > 0) set_motion(270, look_.fall_speed);
    }
    void on_animation_end() override { engine().destroy(*this); }

private:
    const OnePassLook& look_;
};

}  // namespace qv
