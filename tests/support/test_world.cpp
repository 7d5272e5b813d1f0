/*
 * Builds the small engine that the engine tests run in. A test first registers handler setups by
 * type name with on, then calls start, which gives every type a factory that makes a Probe and
 * applies the setups for its name. start moves the type and sprite registries into the engine, so
 * a test's own additions must be made before it.
 */
#include "support/test_world.hpp"

namespace qv::test {

TestWorld::TestWorld() {
    sprites.add(SpriteSet::box_sprite("spr_box", 10, 10));
    sprites.add(SpriteSet::box_sprite("spr_anim", 10, 10, 0, 0, 4));
    sprites.add(SpriteSet::box_sprite("spr_wide", 100, 20));
}

void TestWorld::on(const std::string& type, std::function<void(Probe&)> configure) {
    setups_.emplace_back(type, std::move(configure));
}

Engine& TestWorld::start(const std::string& room, std::vector<RoomDef> extra_rooms) {
    auto factory_for = [this](const std::string& name) {
        return [this, name]() -> std::unique_ptr<Instance> {
            auto p = std::make_unique<Probe>();
            // Setups are looked up at each creation, so one registered after start still reaches
            // later probes. Several for one type run in order of registration, and the last to set
            // a handler wins.
            for (auto& [t, fn] : setups_)
                if (t == name) fn(*p);
            return p;
        };
    };
    auto add = [&](ObjectType t) {
        t.factory = factory_for(t.name);
        types.add(std::move(t));
    };
    add({.name = "thing", .sprite = "spr_box"});
    add({.name = "parent", .sprite = "spr_box"});
    add({.name = "child", .parent = "parent", .sprite = "spr_box"});
    add({.name = "grandchild", .parent = "child", .sprite = "spr_box"});
    add({.name = "wall", .sprite = "spr_box", .solid = true});
    add({.name = "ghost"});
    add({.name = "keeper", .persistent = true});
    add({.name = "animated", .sprite = "spr_anim"});
    add({.name = "toucher", .sprite = "spr_box", .collides_with = {"parent", "thing"}});
    engine_ =
        std::make_unique<Engine>(std::move(types), std::move(sprites), Platform{&canvas, nullptr, &input, nullptr});
    // The log has to exist before the room starts, because a create handler may already write to
    // it.
    engine_->set_globals(std::make_unique<WorldLog>());
    RoomDef one{.name = "one"}, two{.name = "two"};
    engine_->add_room(one);
    engine_->add_room(two);
    std::vector<std::string> order{"one", "two"};
    for (auto& r : extra_rooms) {
        order.push_back(r.name);
        engine_->add_room(std::move(r));
    }
    engine_->set_room_order(order);
    engine_->start(room);
    return *engine_;
}

}  // namespace qv::test
