// The frame: one function running the phases in the game's fixed order.
#include <algorithm>
#include <chrono>
#include <cmath>

#include <utility>

#include "engine.hpp"

namespace qv {

void Engine::run_frame() {
    auto started = std::chrono::steady_clock::now();
    input_ = {};
    if (platform_.input) platform_.input->poll(frame_, input_);
    if (input_.quit) quit_ = true;
    http_replies_.clear();
    image_replies_.clear();
    if (platform_.http) platform_.http->poll(frame_, http_replies_, image_replies_);

    // One line a phase, in the order they run.
    // clang-format off
    phase_ = Phase::timers;     run_timers();      // a timer's change is seen by every step of this frame
    phase_ = Phase::input;      run_input();       // key presses, then taps
    phase_ = Phase::async;      run_async();       // what the network brought since the last frame
    phase_ = Phase::step;       run_steps();
    phase_ = Phase::motion;     run_motion();
    phase_ = Phase::collisions; run_collisions();  // seen by the next frame's steps
    phase_ = Phase::animation;  run_animation();
    phase_ = Phase::draw;       run_draw();        // room space by depth, then over the screen
    // clang-format on

    sweep();
    retired_.clear();
    // A room change asked for in this frame ends it: the new room's instances
    // are created now, so their timers first count in the next frame.
    apply_room_change();
    ++frame_;
    last_frame_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

bool Engine::key_held(int key) const {
    return std::find(input_.held.begin(), input_.held.end(), key) != input_.held.end();
}

bool Engine::key_pressed(int key) const {
    return std::find(input_.pressed.begin(), input_.pressed.end(), key) != input_.pressed.end();
}

void Engine::run_timers() {
    prepare_lists();
    for (Handle h : snapshot()) {
        Instance* i = get(h);
        if (!i || !i->active_) continue;
        bool running = false;
        for (int t : i->timer) running |= t > 0;
        if (!running) continue;
        // Count every timer down first, then fire the ones that ran out, so a
        // timer set by another timer's handler is not counted in this frame.
        std::array<bool, timer_count> due{};
        bool any = false;
        for (int n = 0; n < timer_count; ++n) {
            if (i->timer[n] > 0 && --i->timer[n] == 0) {
                i->timer[n] = timer_off;
                due[n] = any = true;
            }
        }
        if (!any) continue;
        for (int n = 0; n < timer_count; ++n) {
            Instance* cur = get(h);  // a handler may have changed the type in place
            if (!cur || !cur->active_) break;
            if (due[n] && cur->timer[n] == timer_off) cur->on_timer(n);
        }
    }
}

void Engine::run_input() {
    for (int key : input_.pressed) {
        prepare_lists();
        for (Handle h : snapshot())
            if (Instance* i = get(h); i && i->active_) i->on_key_press(key);
    }
    for (const PointerTap& tap : input_.taps) {
        // A tap reaches every instance under the point, not only the topmost.
        for (Instance* i : tapped(tap))
            if (get(i->handle_) == i && i->active_) i->on_tap();
    }
}

void Engine::run_async() {
    for (const HttpReply& reply : http_replies_) {
        prepare_lists();
        for (Handle h : snapshot())
            if (Instance* i = get(h); i && i->active_) i->on_http_reply(reply);
    }
    for (ImageReply& image : image_replies_) {
        bool usable = image.status >= 0 && image.picture.width > 0 && image.picture.height > 0;
        SpriteId sprite = usable ? add_picture_sprite(std::move(image.picture)) : no_sprite;
        int status = sprite == no_sprite ? std::min(image.status, -1) : image.status;
        prepare_lists();
        for (Handle h : snapshot())
            if (Instance* i = get(h); i && i->active_) i->on_image_loaded(image.id, status, sprite);
    }
}

void Engine::run_steps() {
    prepare_lists();
    for (Handle h : snapshot())
        if (Instance* i = get(h); i && i->active_) i->on_step();
}

void Engine::run_motion() {
    prepare_lists();
    for (Handle h : snapshot()) {
        Instance* i = get(h);
        if (!i || !i->active_) continue;
        i->xprevious = i->x;
        i->yprevious = i->y;
        i->x += i->hspeed;
        i->y += i->vspeed;
    }
}

void Engine::run_collisions() {
    prepare_lists();
    // Instances made by a collision handler join from the next phase on.
    const int first_new_id = next_id_;
    for (Handle h : snapshot()) {
        Instance* self = get(h);
        if (!self || !self->active_) continue;
        const auto& targets = types_.collision_targets(self->type);
        if (targets.empty() || !has_mask(*self)) continue;
        for (TypeId target : targets) {
            // Walked in place, not copied: a handler's query may rebuild the
            // list, and then the walk finds its place again by id, which the
            // list is sorted by. A rebuilt list holds only live instances;
            // entries already gone (destroyed, swept) are skipped.
            const std::vector<Handle>& others = by_type_[static_cast<size_t>(target)];
            std::uint64_t epoch = list_epoch_;
            int last_id = -1;
            auto after = [this](int id, Handle o) { return id < slots_[o.slot].inst->id; };
            for (size_t k = 0;; ++k) {
                if (epoch != list_epoch_) {
                    epoch = list_epoch_;
                    k = static_cast<size_t>(std::upper_bound(others.begin(), others.end(), last_id, after) -
                                            others.begin());
                }
                if (k >= others.size()) break;
                Instance* other = get(others[k]);
                if (!other) continue;
                last_id = other->id;
                if (last_id >= first_new_id) break;
                self = get(h);
                if (!self || !self->active_) break;
                if (other == self || !other->active_ || !has_mask(*other)) continue;
                if (box(*self).overlaps(box(*other))) self->on_collision(*other);
            }
        }
    }
}

void Engine::run_animation() {
    prepare_lists();
    for (Handle h : snapshot()) {
        Instance* i = get(h);
        if (!i || !i->active_ || !sprites_.valid(i->sprite_index)) continue;
        double n = sprites_.get(i->sprite_index).image_count();
        i->image_index += i->image_speed;
        if (i->image_index >= n || i->image_index < 0) {
            i->image_index = std::fmod(i->image_index, n);
            if (i->image_index < 0) i->image_index += n;
            i->on_animation_end();
        }
    }
}

void Engine::run_draw() {
    prepare_lists();
    update_view();
    if (draw_order_dirty_) {
        draw_order_ = active_;
        // Deeper instances first; equal depths keep creation order.
        std::stable_sort(draw_order_.begin(), draw_order_.end(), [this](Handle a, Handle b) {
            return slots_[a.slot].inst->depth > slots_[b.slot].inst->depth;
        });
        draw_order_dirty_ = false;
    }
    std::vector<Handle> order = draw_order_;
    if (platform_.canvas) platform_.canvas->begin_frame();
    in_gui_ = false;
    for (Handle h : order)
        if (Instance* i = get(h); i && i->active_ && i->visible) i->on_draw();
    phase_ = Phase::draw_gui;
    in_gui_ = true;
    for (Handle h : order)
        if (Instance* i = get(h); i && i->active_ && i->visible) i->on_draw_gui();
    if (overlay_) overlay_();
    in_gui_ = false;
    if (platform_.canvas) platform_.canvas->end_frame();
}

void Engine::update_view() {
    if (view_follow_ == no_type || !room_) return;
    Instance* f = first(view_follow_);
    if (!f) return;
    // Keep the followed instance at least the border away from each edge.
    if (f->x - view_.x < view_.hborder) view_.x = f->x - view_.hborder;
    if (view_.x + view_.width - f->x < view_.hborder) view_.x = f->x + view_.hborder - view_.width;
    if (f->y - view_.y < view_.vborder) view_.y = f->y - view_.vborder;
    if (view_.y + view_.height - f->y < view_.vborder) view_.y = f->y + view_.vborder - view_.height;
    view_.x = std::clamp(view_.x, 0.0, std::max(0.0, double(room_->width - view_.width)));
    view_.y = std::clamp(view_.y, 0.0, std::max(0.0, double(room_->height - view_.height)));
}

}  // namespace qv
