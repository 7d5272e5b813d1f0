// The scripted window run: the real game in its real window (SDL, the
// software renderer when there is no real GPU, as under Xvfb), steered by the
// automatic player, with a new run of the first play room whenever one ends,
// for SECONDS of wall time. Prints the first present after start, the peak
// resident memory, the CPU seconds per second of the whole process, the same
// without the automatic player's own thinking (which a player does not
// cost), the frames shown and the runs played, the world the runs were
// played in, and whether OpenGL was loaded. SEED (1 by default) seeds the
// game's random numbers, and so picks the world: each world's backdrop
// layers drift differently, so a run costs differently in each.
//
//   quorvex_window_bench [SECONDS] [SEED]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>

#include "../tests/support/auto_player.hpp"
#include "content/game_content.hpp"
#include "core/game_context.hpp"
#include "platform/headless/memory_storage.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double cpu_seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

bool opengl_loaded() {
    std::ifstream maps("/proc/self/maps");
    std::regex gl(R"(lib(GL|GLX|EGL|OpenGL)[._]|_dri\.so)");
    for (std::string line; std::getline(maps, line);)
        if (std::regex_search(line, gl)) return true;
    return false;
}

// The automatic player, timed apart, restarting the run when one ends and
// closing the window when the time is up.
class ScriptedRuns : public qv::Input {
public:
    ScriptedRuns(Clock::time_point end, std::string room) : end_(end), room_(std::move(room)) {}
    void attach(qv::Engine& e) {
        engine_ = &e;
        player_.attach(e);
    }
    void poll(long frame, qv::InputFrame& out) override {
        double before = cpu_seconds(CLOCK_THREAD_CPUTIME_ID);
        player_.poll(frame, out);
        player_cpu_ += cpu_seconds(CLOCK_THREAD_CPUTIME_ID) - before;
        ++frames_;
        if (engine_->room().name != room_ && !restarting_) {
            engine_->goto_room(room_);
            restarting_ = true;
            ++runs_;
        } else if (engine_->room().name == room_) {
            restarting_ = false;
        }
        out.quit = Clock::now() >= end_;
    }
    double player_cpu() const { return player_cpu_; }
    long frames() const { return frames_; }
    int runs() const { return runs_; }

private:
    Clock::time_point end_;
    std::string room_;
    qv::test::AutoPlayer player_;
    qv::Engine* engine_ = nullptr;
    double player_cpu_ = 0;
    long frames_ = 0;
    int runs_ = 1;
    bool restarting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    const long seed = argc > 2 ? std::atol(argv[2]) : 1;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: quorvex_window_bench [SECONDS] [SEED]\n");
        return 2;
    }
    const auto launched = Clock::now();
    const double cpu_at_launch = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
    double first_present_ms = -1;
    Clock::time_point playing_from;
    double cpu_at_first = 0;
    try {
        qv::GameContent content = qv::load_game_content(QUORVEX_ASSET_DIR);
        qv::WindowOptions w;
        w.atlas_path = std::string(QUORVEX_ASSET_DIR) + "/atlas.png";
        w.asset_dir = QUORVEX_ASSET_DIR;
        w.gpu = std::getenv("SDL_RENDER_DRIVER") && std::string(std::getenv("SDL_RENDER_DRIVER")) != "software";
        w.on_first_present = [&] {
            playing_from = Clock::now();
            first_present_ms = std::chrono::duration<double, std::milli>(playing_from - launched).count();
            cpu_at_first = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
        };
        qv::SdlPlatform sdl(w);
        qv::MemoryStorage storage;
        ScriptedRuns script(
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)),
            "game_world1");
        qv::Platform p = sdl.platform(&storage);
        p.input = &script;
        auto engine = qv::make_game_engine(std::move(content), p);
        script.attach(*engine);
        engine->random().fix_seed(seed);
        engine->start("game_world1", qv::types_before_room(*engine, "game_world1"));
        sdl.run(*engine);

        double wall = std::chrono::duration<double>(Clock::now() - playing_from).count();
        double cpu = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_at_first;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf(
            "window run: first present %.0f ms, peak memory %.1f MiB, cpu %.4f s/s, "
            "without the player %.4f s/s, %ld frames, %d runs in world %d, opengl %s (start-up cpu %.3f s)\n",
            first_present_ms, static_cast<double>(usage.ru_maxrss) / 1024, cpu / wall,
            (cpu - script.player_cpu()) / wall, script.frames(), script.runs(),
            static_cast<int>(engine->globals<qv::GameContext>().globals.game_worlds_skin),
            opengl_loaded() ? "loaded" : "not loaded", cpu_at_first - cpu_at_launch);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvex_window_bench: %s\n", e.what());
        return 1;
    }
}
