// The engine's frame cost: a room of a few hundred active instances, then the
// same with ten times as many deactivated ones. The cost must follow the
// active instances, not the total.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "platform/headless/recording_canvas.hpp"

namespace qv {
namespace {

// A bench object that does what patrolling play objects do each frame: a
// timer that turns it round, motion, animation and drawing.
class Walker : public Instance {
public:
    void on_create() override {
        timer[0] = 30;
        hspeed = 1;
    }
    void on_timer(int) override {
        hspeed = -hspeed;
        timer[0] = 30;
    }
};

// What the fruit does: several collision tests against the platforms a step.
class Jumper : public Instance {
public:
    TypeId block = no_type;
    double vspd = -10;
    void on_step() override {
        Engine& e = engine();
        bool lands = e.meeting(*this, x, y + vspd, block);
        if (!lands) y += vspd;
        if (!e.meeting(*this, x, y + 1, block)) vspd += 1.6;
        if (vspd > 0 && e.meeting(*this, x, y + 3, block)) vspd = -30;
        if (y > ystart + 300 || y < ystart - 300) y = ystart;
    }
};

struct BenchWorld {
    RecordingCanvas canvas;
    std::unique_ptr<Engine> engine;

    BenchWorld(int active, int inactive, bool draw) {
        SpriteSet sprites;
        sprites.add(SpriteSet::box_sprite("spr_box", 32, 16, 16, 0, 4));
        TypeRegistry types;
        types.add({.name = "block", .sprite = "spr_box", .factory = [] { return std::make_unique<Instance>(); }});
        types.add({.name = "walker", .sprite = "spr_box", .factory = [] { return std::make_unique<Walker>(); }});
        types.add({.name = "jumper", .sprite = "spr_box", .factory = [] { return std::make_unique<Jumper>(); }});
        engine = std::make_unique<Engine>(std::move(types), std::move(sprites), Platform{draw ? &canvas : nullptr});
        const int height = 60000;
        engine->add_room({.name = "bench", .width = 480, .height = height, .view = {.x = 0, .y = height - 854}});
        engine->start("bench");
        TypeId block = engine->type("block");
        // The active ones stand in view: a tenth are platforms, a few jump
        // on them, the rest patrol.
        for (int i = 0; i < active; ++i) {
            double x = (i * 37) % 480, y = height - 854 + (i * 53) % 854;
            const char* kind = i % 10 == 0 ? "block" : i % 30 == 1 ? "jumper" : "walker";
            Instance* inst = engine->create(kind, x, y);
            if (i % 30 == 1) static_cast<Jumper*>(inst)->block = block;
        }
        // The inactive ones fill the rest of the room's height.
        for (int i = 0; i < inactive; ++i) {
            Instance* inst = engine->create(i % 10 ? "walker" : "block", (i * 41) % 480, (i * 97) % (height - 1000));
            engine->deactivate(*inst);
        }
        engine->run_frame();
    }
};

// range(2): 1 draws every instance to the recording canvas, 0 runs the logic
// phases alone (the draw handlers still run, with nothing to draw on).
void frame(benchmark::State& state) {
    BenchWorld world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) world.engine->run_frame();
    state.counters["active"] = static_cast<double>(world.engine->active_count());
    state.counters["instances"] = static_cast<double>(world.engine->instance_count());
}

BENCHMARK(frame)
    ->ArgNames({"active", "inactive", "draw"})
    ->Args({300, 0, 1})
    ->Args({300, 3000, 1})
    ->Args({300, 0, 0})
    ->Args({300, 3000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
