#pragma once
// Instances: the built-in fields every object has, and the handlers a type overrides.
#include <array>
#include <cstdint>
#include <string>

#include "fields.hpp"
#include "object_type.hpp"
#include "sprites.hpp"

namespace qv {

class Engine;

// A stable reference to an instance: its slot and the slot's generation, so a
// handle to a destroyed instance never reaches the slot's next occupant.
struct Handle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
    bool valid() const { return slot != UINT32_MAX; }
    bool operator==(const Handle&) const = default;
};

constexpr int timer_count = 12;
constexpr int timer_off = -1;

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool contains(double px, double py) const { return px >= left && px < right && py >= top && py < bottom; }
};

class Instance : public HasFields {
public:
    ~Instance() override = default;

    // Built-in fields.
    int id = 0;
    TypeId type = no_type;
    double x = 0, y = 0;
    double xstart = 0, ystart = 0;
    double xprevious = 0, yprevious = 0;
    double hspeed = 0, vspeed = 0;
    SpriteId sprite_index = no_sprite;
    SpriteId mask_index = no_sprite;  // no_sprite: the sprite is the mask
    double image_index = 0;
    double image_speed = 1;
    double image_xscale = 1, image_yscale = 1;
    double image_angle = 0;
    double image_alpha = 1;
    int depth = 0;
    bool visible = true;
    bool solid = false;
    bool persistent = false;
    std::array<int, timer_count> timer{timer_off, timer_off, timer_off, timer_off, timer_off, timer_off,
                                       timer_off, timer_off, timer_off, timer_off, timer_off, timer_off};

    // Motion by speed and direction (degrees, 0 right, 90 up) over hspeed/vspeed.
    double speed() const;
    double direction() const;
    void set_motion(double direction_degrees, double speed);
    void set_speed(double s) { set_motion(direction(), s); }
    void set_direction(double d) { set_motion(d, speed()); }

    // For an instance drawn at a fixed offset from the view as drawing finds
    // it: the view may still move after the instance's step (it follows the
    // camera at drawing time), so its taps are taken in the view it was placed
    // in, at the offset from the screen's corner where the player saw it.
    void take_taps_in_view(double view_x, double view_y) {
        tap_view_ = true;
        tap_view_x_ = view_x;
        tap_view_y_ = view_y;
    }

    bool active() const { return active_; }
    bool destroyed() const { return destroyed_; }
    Handle handle() const { return handle_; }
    Engine& engine() const { return *engine_; }

    // Handlers. The defaults do nothing, except drawing, which draws the sprite.
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_step() {}
    virtual void on_timer(int /*n*/) {}
    virtual void on_key_press(int /*key*/) {}
    virtual void on_tap() {}
    virtual void on_collision(Instance& /*other*/) {}
    virtual void on_animation_end() {}
    virtual void on_draw();
    virtual void on_draw_gui() {}
    virtual void on_game_start() {}
    // Asynchronous results: every active instance hears every reply and
    // picks out its own requests by their identifiers.
    virtual void on_http_reply(const HttpReply& /*reply*/) {}
    // `sprite` is the downloaded picture when `status` is 0 or more, else no_sprite.
    virtual void on_image_loaded(RequestId /*id*/, int /*status*/, SpriteId /*sprite*/) {}

private:
    friend class Engine;
    Engine* engine_ = nullptr;
    Handle handle_;
    bool active_ = true;
    bool destroyed_ = false;
    bool created_ = false;  // its creation has run: it may join phases
    bool tap_view_ = false;
    double tap_view_x_ = 0, tap_view_y_ = 0;
};

}  // namespace qv
