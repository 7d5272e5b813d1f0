// Instances and rooms: creation, destruction, change of type, room changes.
#include "engine.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/quoted_value.hpp"

namespace qv {

// Keeps instances in reusable slots reached through handles, and moves the game between rooms.
// Creation fills a slot and queues the handle in joining_. Destruction and leaving a room only
// flag the instance and note its slot in doomed_, and sweep frees it later. refresh_lists turns
// what joined and what went into the ordered active lists that queries walk. A room request only
// sets pending_room_, which apply_room_change acts on later, so rooms must be added before they
// are ordered, started or requested.
Engine::Engine(TypeRegistry types, SpriteSet sprites, Platform platform)
    : types_(std::move(types)), sprites_(std::move(sprites)), platform_(platform) {
    types_.resolve(sprites_);
    by_type_.resize(types_.size());
}

Engine::~Engine() = default;

TypeId Engine::type(const std::string& name) const { return types_.require(name); }

SpriteId Engine::sprite(const std::string& name) const {
    SpriteId s = sprites_.find(name);
    if (s == no_sprite) throw std::runtime_error("unknown sprite " + quoted_value(name));
    return s;
}

void Engine::add_room(RoomDef room) {
    // Names are checked before the room is stored, so enter_room cannot meet an unknown type
    // halfway through a change.
    for (const auto& p : room.instances)
        if (types_.find(p.type) == no_type)
            throw std::runtime_error("room " + quoted_value(room.name) + " places unknown object type " +
                                     quoted_value(p.type));
    if (!room.view.follow.empty() && types_.find(room.view.follow) == no_type)
        throw std::runtime_error("room " + quoted_value(room.name) + " follows unknown object type " +
                                 quoted_value(room.view.follow));
    std::string name = room.name;
    // Adding a name again overwrites the stored definition in place, so room_ keeps pointing at a
    // valid entry.
    rooms_[name] = std::move(room);
}

void Engine::set_room_order(std::vector<std::string> order) {
    for (const auto& r : order)
        if (!has_room(r)) throw std::runtime_error("room order names unknown room " + r);
    room_order_ = std::move(order);
}

void Engine::start(const std::string& name, const std::vector<std::string>& first_types) {
    if (!has_room(name)) throw std::runtime_error("unknown room " + quoted_value(name));
    // These are created while room_ is still null, and enter_room then drops the ones that are not
    // persistent.
    for (const auto& t : first_types) create(type(t), 0, 0);
    enter_room(name);
    refresh_lists();
    // The walk uses a copy, since a handler may create or destroy instances. Those created here do
    // not get the event.
    for (Handle h : snapshot())
        if (Instance* i = get(h); i && i->active_) i->on_game_start();
}

void Engine::goto_room(const std::string& name) {
    if (!has_room(name)) throw std::runtime_error("unknown room " + quoted_value(name));
    // The last request before the change wins.
    pending_room_ = name;
}

void Engine::goto_next_room() {
    auto it = std::find(room_order_.begin(), room_order_.end(), room_->name);
    // In the last room, or one outside the order, nothing is requested and an earlier request
    // stands. With the order a, b, c, room b requests c and room c requests nothing.
    if (it != room_order_.end() && it + 1 != room_order_.end()) pending_room_ = *(it + 1);
}

void Engine::restart_room() { pending_room_ = room_->name; }

void Engine::apply_room_change() {
    if (pending_room_.empty()) return;
    std::string next = std::move(pending_room_);
    // Cleared before entering, so a request made by the listener or a creation handler during
    // entry is kept for the next change.
    pending_room_.clear();
    enter_room(next);
}

void Engine::enter_room(const std::string& name) {
    // Everything but the persistent instances leaves with the old room, without
    // running destruction.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // Instances already destroyed are in doomed_, so listing them again is avoided.
        if (!slot.inst || slot.inst->persistent || slot.inst->destroyed_) continue;
        slot.inst->destroyed_ = true;
        doomed_.push_back(i);
    }
    // Sweeping comes before the buckets are rebuilt, because inactive instances are unfiled by
    // their old band numbers.
    sweep();
    room_ = &rooms_.at(name);
    view_ = room_->view;
    view_follow_ = room_->view.follow.empty() ? no_type : type(room_->view.follow);
    // One extra bucket takes what lies above the room and one the remainder of the division. A
    // height of 480 gives 3 + 2 = 5 buckets, and y = 479 falls in bucket 4, the last.
    int buckets = room_->height / bucket_size + 2;
    inactive_buckets_.assign(static_cast<size_t>(std::max(buckets, 2)), {});
    // The assignment emptied every bucket, so surviving inactive instances are filed again by the
    // new room's bands.
    for (auto& slot : slots_) {
        if (slot.inst && !slot.inst->active_) file_inactive(slot);
    }
    if (room_listener_) room_listener_(*this);
    for (const auto& p : room_->instances) create(type(p.type), p.x, p.y);
    // Called outright, because the instances dropped above were not counted in stale_.
    refresh_lists();
    update_view();
    if (platform_.canvas) platform_.canvas->room_started();
}

Instance* Engine::create(TypeId t, double x, double y) { return create_at(t, x, y, true); }

Instance* Engine::create_at(TypeId t, double x, double y, bool run_create) {
    const ObjectType& desc = types_.get(t);
    if (!desc.factory) throw std::runtime_error("object type " + desc.name + " cannot be created");
    std::uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    auto inst = desc.factory();
    Slot& slot = slots_[index];
    inst->engine_ = this;
    // The generation tells successive occupants of a slot apart. Once slot 3 at generation 0 is
    // swept, its next handle is {3, 1}, and get returns null for {3, 0}.
    inst->handle_ = {index, slot.generation};
    // Ids only rise, so sorting by id gives creation order even though slots are reused.
    inst->id = next_id_++;
    inst->type = t;
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    inst->sprite_index = types_.sprite_of(t);
    inst->depth = desc.depth;
    inst->solid = desc.solid;
    inst->persistent = desc.persistent;
    Instance* raw = inst.get();
    slot.inst = std::move(inst);
    slot.in_active_list = false;
    // Lowered again only in sweep, so the count includes destroyed instances until then.
    ++live_;
    // The creation runs at once, inside whatever handler asked for it; the
    // instance joins the phases from the next one that starts.
    if (run_create) raw->on_create();
    raw->created_ = true;
    // An instance destroyed by its own on_create does not join; its slot already waits in doomed_.
    if (!raw->destroyed_ && raw->active_) {
        joining_.push_back(raw->handle_);
        lists_dirty_ = true;
    } else if (!raw->destroyed_ && !raw->active_) {
        file_inactive(slot);
    }
    return raw;
}

void Engine::destroy(Instance& inst) {
    // A repeated call does nothing, so on_destroy runs once. An inactive instance that is still
    // listed was counted in stale_ when it was deactivated.
    if (inst.destroyed_) return;
    // Lists skip destroyed instances; they are compacted at a phase boundary.
    if (inst.active_ && slots_[inst.handle_.slot].in_active_list) ++stale_;
    // Set before on_destroy runs, so during that handler get already returns null for this
    // instance.
    inst.destroyed_ = true;
    doomed_.push_back(inst.handle_.slot);
    inst.on_destroy();
}

Instance* Engine::change_type(Instance& inst, TypeId new_type) {
    const ObjectType& desc = types_.get(new_type);
    if (!desc.factory) throw std::runtime_error("object type " + desc.name + " cannot be created");
    Slot& slot = slots_.at(inst.handle_.slot);
    // Fields that the new type adds beyond Instance start as the factory leaves them.
    auto next = desc.factory();
    // The built-in fields carry over whole; only the type and its sprite change.
    static_cast<Instance&>(*next) = static_cast<const Instance&>(inst);
    next->type = new_type;
    // A new type without a sprite keeps the old picture.
    if (SpriteId s = types_.sprite_of(new_type); s != no_sprite) next->sprite_index = s;
    Instance* raw = next.get();
    // The old object is kept alive because one of its own handlers may be running. The caller's
    // reference still means that old object, so use the returned pointer.
    retired_.push_back(std::move(slot.inst));
    slot.inst = std::move(next);
    lists_dirty_ = true;  // the per-type lists change; the creation order does not
    draw_order_dirty_ = true;
    return raw;
}

Instance* Engine::first(TypeId t) const {
    if (t < 0 || static_cast<size_t>(t) >= by_type_.size()) return nullptr;
    // This refreshes only when something joined or changed type, so the loop still has to skip
    // destroyed and inactive entries.
    fresh_lists();
    for (Handle h : by_type_[static_cast<size_t>(t)])
        if (Instance* i = get(h); i && i->active_) return i;
    return nullptr;
}

int Engine::count(TypeId t) const {
    fresh_lists();
    int n = 0;
    // An index out of range throws here, whereas first returns null.
    for (Handle h : by_type_.at(static_cast<size_t>(t)))
        if (Instance* i = get(h); i && i->active_) ++n;
    return n;
}

void Engine::for_each(TypeId t, const std::function<void(Instance&)>& fn) {
    fresh_lists();
    // Copied because fn may cause a rebuild. Instances created by fn are not visited, and ones it
    // destroys before their turn are skipped.
    std::vector<Handle> list = by_type_.at(static_cast<size_t>(t));
    for (Handle h : list)
        if (Instance* i = get(h); i && i->active_) fn(*i);
}

std::vector<Instance*> Engine::all_instances() const {
    std::vector<Instance*> out;
    for (const auto& s : slots_)
        if (s.inst && !s.inst->destroyed_) out.push_back(s.inst.get());
    // Slot order is not creation order, since a new instance may take an early freed slot.
    std::sort(out.begin(), out.end(), [](const Instance* a, const Instance* b) { return a->id < b->id; });
    return out;
}

size_t Engine::active_count() const {
    // The bare size must be exact, so a single stale entry is enough to force a rebuild.
    if (lists_dirty_ || stale_) refresh_lists();
    return active_.size();
}

void Engine::refresh_lists() const {
    // Keep what is still active, in creation order, then merge in what joined.
    auto gone = [this](Handle h) {
        Instance* i = get(h);
        if (i && i->active_) return false;
        // The flag is cleared only while the generation matches; otherwise it belongs to a newer
        // occupant of the slot.
        if (h.slot < slots_.size() && slots_[h.slot].generation == h.generation) slots_[h.slot].in_active_list = false;
        return true;
    };
    active_.erase(std::remove_if(active_.begin(), active_.end(), gone), active_.end());
    size_t kept = active_.size();
    for (Handle h : joining_) {
        Instance* i = get(h);
        if (!i || !i->active_) continue;
        const Slot& s = slots_[h.slot];
        // A handle can be queued twice, when an instance is activated, deactivated and activated
        // again between rebuilds.
        if (s.in_active_list) continue;
        s.in_active_list = true;
        active_.push_back(h);
    }
    joining_.clear();
    auto by_id = [this](Handle a, Handle b) { return slots_[a.slot].inst->id < slots_[b.slot].inst->id; };
    // A reactivated instance may be older than those kept, so appending is not enough. Kept ids 1,
    // 4 and joined 3, 2 become 1, 4 and 2, 3, then merge to 1, 2, 3, 4.
    if (active_.size() > kept) {
        std::sort(active_.begin() + static_cast<long>(kept), active_.end(), by_id);
        std::inplace_merge(active_.begin(), active_.begin() + static_cast<long>(kept), active_.end(), by_id);
    }
    for (auto& list : by_type_) list.clear();
    // Walking active_ in order leaves each per-type list in creation order too.
    for (Handle h : active_)
        for (TypeId a : types_.lineage(slots_[h.slot].inst->type)) by_type_[static_cast<size_t>(a)].push_back(h);
    lists_dirty_ = false;
    stale_ = 0;
    ++list_epoch_;
    draw_order_dirty_ = true;
}

void Engine::sweep() {
    // Only the slots destroyed since the last sweep are visited, so the cost
    // follows what was destroyed, not how many instances the room holds.
    for (std::uint32_t i : doomed_) {
        Slot& s = slots_[i];
        if (!s.inst || !s.inst->destroyed_) continue;
        // Must precede the reset, as unfiling reads the handle from the instance.
        if (!s.inst->active_) unfile_inactive(s);
        s.inst.reset();
        s.in_active_list = false;
        // Outdates every handle to the old occupant before the slot is offered for reuse.
        ++s.generation;
        free_slots_.push_back(i);
        --live_;
    }
    doomed_.clear();
}

}  // namespace qv
