#pragma once
// A small world for engine tests: object types of its own, box sprites, the
// recording canvas and scripted input, and a log the test types write to.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/headless/scripted_input.hpp"

namespace qv::test {

struct WorldLog : HasFields {
    std::vector<std::string> lines;
};

// A test instance whose handlers are set by the test, per type.
class Probe : public Instance {
public:
    double value = 0;
    QV_FIELDS(value)
    std::function<void(Probe&)> create, step, destroy, draw, tap, animation_end;
    std::function<void(Probe&, int)> timer_fired, key;
    std::function<void(Probe&, Instance&)> collide;

    void on_create() override {
        if (create) create(*this);
    }
    void on_step() override {
        if (step) step(*this);
    }
    void on_destroy() override {
        if (destroy) destroy(*this);
    }
    void on_timer(int n) override {
        if (timer_fired) timer_fired(*this, n);
    }
    void on_key_press(int k) override {
        if (key) key(*this, k);
    }
    void on_tap() override {
        if (tap) tap(*this);
    }
    void on_collision(Instance& o) override {
        if (collide) collide(*this, o);
    }
    void on_animation_end() override {
        if (animation_end) animation_end(*this);
    }
    void on_draw() override {
        if (draw)
            draw(*this);
        else
            Instance::on_draw();
    }
    std::vector<std::string>& log() { return engine().globals<WorldLog>().lines; }
};

// Handlers given to every new Probe of a type.
struct ProbeSetup {
    std::function<void(Probe&)> configure;
};

class TestWorld {
public:
    // Types: "thing" (box 10x10), "parent", "child" (of parent), "grandchild"
    // (of child), "wall" (solid, 10x10), "ghost" (no sprite), "keeper" (persistent).
    TestWorld();
    // Sets how new probes of a type are set up; call before creating them.
    void on(const std::string& type, std::function<void(Probe&)> configure);
    // Builds the engine with rooms "one" and "two" (480 x 854 each) plus any added.
    Engine& start(const std::string& room = "one", std::vector<RoomDef> extra_rooms = {});
    Engine& engine() { return *engine_; }
    std::vector<std::string>& log() { return engine_->globals<WorldLog>().lines; }
    ScriptedInput input;
    RecordingCanvas canvas;
    TypeRegistry types;
    SpriteSet sprites;

private:
    std::vector<std::pair<std::string, std::function<void(Probe&)>>> setups_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace qv::test
