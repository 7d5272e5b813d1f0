#pragma once
// The runtime: instances in the current room, the frame loop, rooms and the
// view, collision queries, deactivation, drawing and the platform seam.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "draw_state.hpp"
#include "font.hpp"
#include "instance.hpp"
#include "object_type.hpp"
#include "phases.hpp"
#include "platform.hpp"
#include "random.hpp"
#include "room.hpp"
#include "sprites.hpp"

namespace qv {

// The backends; any of them may be missing (tests), and the engine then
// treats the service as one that never answers.
struct Platform {
    Canvas* canvas = nullptr;
    Audio* audio = nullptr;
    Input* input = nullptr;
    Storage* storage = nullptr;
    Http* http = nullptr;
    UrlOpener* urls = nullptr;
    Ads* ads = nullptr;
};

class Engine {
public:
    Engine(TypeRegistry types, SpriteSet sprites, Platform platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- what the engine knows ---
    const TypeRegistry& types() const { return types_; }
    const SpriteSet& sprites() const { return sprites_; }
    TypeId type(const std::string& name) const;      // throws on an unknown name
    SpriteId sprite(const std::string& name) const;  // throws on an unknown name
    Random& random() { return random_; }
    Audio& audio() { return *platform_.audio; }
    Storage& storage() { return *platform_.storage; }
    Canvas& canvas() { return *platform_.canvas; }
    // Swaps the canvas; the pictures made at run time are added to it.
    void set_canvas(Canvas* c);
    // Without swaps to come (a window keeps its canvas), a downloaded
    // picture's pixels are held only by the canvas, not again by the engine.
    void keep_pictures_for_swaps(bool keep) { keep_pictures_ = keep; }

    // The game's shared record; the engine only lists its fields for the trace.
    void set_globals(std::unique_ptr<HasFields> g) { globals_ = std::move(g); }
    HasFields* globals_record() { return globals_.get(); }
    template <class G>
    G& globals() {
        return static_cast<G&>(*globals_);
    }

    // --- rooms ---
    void add_room(RoomDef room);
    bool has_room(const std::string& name) const { return rooms_.count(name) != 0; }
    const RoomDef& room_def(const std::string& name) const { return rooms_.at(name); }
    void set_room_order(std::vector<std::string> order);
    // Creates the instances of `first_types` (in that order), enters the first
    // room and runs the game-start event; call once.
    void start(const std::string& room, const std::vector<std::string>& first_types = {});
    // A room change asked for during a frame takes effect at the frame's end:
    // the rest of the frame, its drawing included, runs in the old room, and
    // the new room's instances are created before the next frame begins. One
    // asked for between frames takes effect at the end of the next frame.
    void goto_room(const std::string& name);
    void goto_next_room();
    void restart_room();
    // Told of every room as it begins (a restart too), before its instances
    // are made, so that it can seed what they draw.
    void set_room_listener(std::function<void(Engine&)> listener) { room_listener_ = std::move(listener); }
    const RoomDef& room() const { return *room_; }
    RoomView& view() { return view_; }
    const RoomView& view() const { return view_; }

    // --- the frame ---
    void run_frame();
    long frame() const { return frame_; }
    Phase phase() const { return phase_; }
    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

    // --- input, as polled for this frame ---
    bool key_held(int key) const;
    bool key_pressed(int key) const;  // went down before this frame
    double tilt() const { return input_.tilt; }
    Orientation orientation() const { return input_.orientation; }
    const PointerState& pointer() const { return input_.pointer; }
    bool focus_lost() const { return input_.focus_lost; }
    int add_touch_region(const ScreenRect& area, int key) {
        return platform_.input ? platform_.input->add_touch_region(area, key) : -1;
    }
    void remove_touch_region(int handle) {
        if (platform_.input) platform_.input->remove_touch_region(handle);
    }

    // --- the outside world ---
    // Replies arrive as on_http_reply / on_image_loaded events of every active
    // instance, after the frame's input and before its steps.
    RequestId http_get(const std::string& url) { return platform_.http ? platform_.http->get(url) : no_request; }
    RequestId http_post(const std::string& url, const std::string& body) {
        return platform_.http ? platform_.http->post(url, body) : no_request;
    }
    RequestId load_image(const std::string& url) {
        return platform_.http ? platform_.http->load_image(url) : no_request;
    }
    void open_url(const std::string& url) {
        if (platform_.urls) platform_.urls->open(url);
    }
    void ads_preload(const std::string& event) {
        if (platform_.ads) platform_.ads->preload(event);
    }
    void ads_trigger(const std::string& event) {
        if (platform_.ads) platform_.ads->trigger(event);
    }
    void ads_disable(int slot) {
        if (platform_.ads) platform_.ads->disable(slot);
    }
    // A sprite of one image made from downloaded pixels, origin at its top-left
    // corner and its whole area as its collision box.
    SpriteId add_picture_sprite(PictureData pixels);

    // --- instances ---
    // Creates an instance and runs its creation before returning.
    Instance* create(TypeId type, double x, double y);
    Instance* create(const std::string& type, double x, double y) { return create(this->type(type), x, y); }
    // Flags the instance: it takes part in nothing from now on and is removed at the frame's end.
    void destroy(Instance& inst);
    // Gives the instance another type in place: same id, slot, handle and
    // built-in fields; neither creation nor destruction runs. The instance keeps
    // its place in the order. Returns the instance as it now is.
    Instance* change_type(Instance& inst, TypeId new_type);
    Instance* get(Handle h) const {
        if (h.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.slot];
        if (s.generation != h.generation || !s.inst || s.inst->destroyed_) return nullptr;
        return s.inst.get();
    }
    // The first active instance of the type or its descendants (creation order).
    Instance* first(TypeId type) const;
    int count(TypeId type) const;  // active instances, descendants included
    // Calls fn on every active instance of the type (descendants included).
    void for_each(TypeId type, const std::function<void(Instance&)>& fn);
    // Every instance alive in the room, active or not, in creation order.
    std::vector<Instance*> all_instances() const;
    size_t active_count() const;
    size_t instance_count() const { return live_; }

    // --- deactivation ---
    void deactivate_type(TypeId type);
    void activate_type(TypeId type);
    // Activates every inactive instance whose collision box (or, without one,
    // its position) meets the rectangle.
    void activate_region(double x, double y, double w, double h);
    void deactivate_region(double x, double y, double w, double h, bool inside);
    void deactivate(Instance& inst);
    void activate(Instance& inst);

    // --- collisions ---
    bool has_mask(const Instance& inst) const {
        SpriteId m = inst.mask_index != no_sprite ? inst.mask_index : inst.sprite_index;
        return sprites_.valid(m) && !sprites_.get(m).bbox.empty();
    }
    // The instance's collision box were it at (x, y).
    Box box_at(const Instance& inst, double x, double y) const {
        SpriteId m = inst.mask_index != no_sprite ? inst.mask_index : inst.sprite_index;
        if (!sprites_.valid(m)) return {x, y, x, y};
        const Sprite& s = sprites_.get(m);
        double l = (s.bbox.left - s.origin_x) * inst.image_xscale;
        double r = (s.bbox.right - s.origin_x) * inst.image_xscale;
        double t = (s.bbox.top - s.origin_y) * inst.image_yscale;
        double b = (s.bbox.bottom - s.origin_y) * inst.image_yscale;
        if (l > r) std::swap(l, r);  // a mirrored sprite mirrors its box
        if (t > b) std::swap(t, b);
        return {x + l, y + t, x + r, y + b};
    }
    Box box(const Instance& inst) const { return box_at(inst, inst.x, inst.y); }
    // An active instance of the type (or a descendant) whose box overlaps
    // inst's box placed at (x, y); nullptr when none does.
    Instance* meeting(const Instance& inst, double x, double y, TypeId type) const;
    // True when inst placed at (x, y) overlaps no solid instance.
    bool place_free(const Instance& inst, double x, double y) const;
    // True when inst placed at (x, y) overlaps no instance at all.
    bool place_empty(const Instance& inst, double x, double y) const;
    // Moves one pixel at a time in the direction (degrees) up to max_distance
    // pixels, stopping at the last position touching no other instance; does
    // not move at all when it touches one already.
    void move_contact_all(Instance& inst, double direction, double max_distance);
    // Every active instance whose collision box contains the room point.
    std::vector<Instance*> at_point(double x, double y) const;
    // The instances a tap at view pixels reaches (see Instance::take_taps_in_view).
    std::vector<Instance*> tapped(const PointerTap& tap) const;

    // --- drawing ---
    DrawState& draw_state() { return draw_; }
    FontId add_font(Font f);
    const Font& font(FontId id) const { return fonts_.at(static_cast<size_t>(id)); }
    // Positions are in room space during the draw phase and in view pixels
    // over the screen (draw_gui).
    void draw_sprite(SpriteId s, double image, double x, double y);
    void draw_sprite_ext(SpriteId s, double image, double x, double y, double xscale, double yscale, double angle,
                         std::uint32_t colour, double alpha);
    void draw_sprite_part(SpriteId s, double image, int left, int top, int w, int h, double x, double y);
    // Repeats the sprite over the whole view, with one copy at (x, y).
    void draw_sprite_tiled(SpriteId s, double image, double x, double y);
    void draw_self(const Instance& inst);
    void draw_text(double x, double y, const std::string& text);
    // The same, narrowed across when its widest line would be wider than max_width.
    void draw_text_within(double x, double y, const std::string& text, double max_width);
    // Drawn over everything at the end of every frame's drawing, in view
    // pixels; the development builds' debug overlay uses it.
    void set_overlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
    // How long the last frame's phases took, in milliseconds.
    double last_frame_ms() const { return last_frame_ms_; }

private:
    void draw_text_narrowed(double x, double y, const std::string& text, double xscale);
    struct Slot {
        std::unique_ptr<Instance> inst;
        std::uint32_t generation = 0;
        mutable bool in_active_list = false;  // part of the list cache
        // Where an inactive instance is filed in the spatial index.
        int bucket_first = 0, bucket_last = -1;
    };

    Instance* create_at(TypeId type, double x, double y, bool run_create);
    void enter_room(const std::string& name);
    void apply_room_change();
    // The active lists are a cache of the slots, brought up to date on
    // demand; queries that only read the engine refresh them too, which is
    // why the lists and their flags are mutable.
    void refresh_lists() const;
    // Before a query: brings in what joined or changed type.
    void fresh_lists() const {
        if (lists_dirty_) refresh_lists();
    }
    // Before a phase: also compacts the lists once many entries are inactive or destroyed.
    void prepare_lists() {
        if (lists_dirty_ || stale_ * 4 > active_.size()) refresh_lists();
    }
    std::vector<Handle> snapshot() const { return active_; }
    void run_timers();
    void run_input();
    void run_async();
    void run_steps();
    void run_motion();
    void run_collisions();
    void run_animation();
    void run_draw();
    void update_view();
    void sweep();
    static constexpr int bucket_size = 128;  // pixels of room height per spatial bucket
    int bucket_of(double y) const;
    void file_inactive(Slot& slot);
    void unfile_inactive(Slot& slot);
    Box blit_sprite(SpriteId s, double image, double x, double y, double xscale, double yscale, double angle,
                    std::uint32_t colour, double alpha, const RectI* part);

    TypeRegistry types_;
    SpriteSet sprites_;
    Platform platform_;
    Random random_;
    std::unique_ptr<HasFields> globals_;
    DrawState draw_;
    std::vector<Font> fonts_;

    std::unordered_map<std::string, RoomDef> rooms_;
    std::vector<std::string> room_order_;
    const RoomDef* room_ = nullptr;
    RoomView view_;
    TypeId view_follow_ = no_type;
    std::string pending_room_;
    std::function<void(Engine&)> room_listener_;
    bool quit_ = false;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    size_t live_ = 0;
    int next_id_ = 100001;
    // Active instances in creation order, and per type (descendants included);
    // rebuilt at a phase boundary when activation or membership changed.
    mutable std::vector<Handle> active_;
    mutable std::vector<Handle> joining_;  // created or activated since the last rebuild
    // One list per type; the outer vector keeps its size for the engine's
    // life, so a reference to one list stays valid across rebuilds.
    mutable std::vector<std::vector<Handle>> by_type_;
    mutable bool lists_dirty_ = true;       // something joined or changed type: queries need a refresh
    mutable size_t stale_ = 0;              // listed entries that are inactive or destroyed
    mutable std::uint64_t list_epoch_ = 0;  // counts rebuilds, so a walk can tell its list changed
    std::vector<Handle> draw_order_;
    mutable bool draw_order_dirty_ = true;
    // Inactive instances filed by the y-bands their boxes span.
    std::vector<std::vector<Handle>> inactive_buckets_;
    std::vector<std::unique_ptr<Instance>> retired_;  // replaced by change_type, freed at the frame's end
    std::vector<std::uint32_t> doomed_;               // slots destroyed since the last sweep

    InputFrame input_;
    std::vector<HttpReply> http_replies_;
    std::vector<ImageReply> image_replies_;
    std::vector<PictureData> pictures_;  // picture n + 1 of the canvases; empty when not kept
    bool keep_pictures_ = true;
    std::function<void()> overlay_;
    double last_frame_ms_ = 0;
    long frame_ = 0;
    Phase phase_ = Phase::timers;
    bool in_gui_ = false;
};

}  // namespace qv
