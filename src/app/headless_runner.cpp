/*
 * Runs the game for a set number of frames on recording backends, or hands over to the replay
 * player when a replay is given. The backends for sound, storage, network, links and ads share one
 * event log, which is written to the trace and emptied after each frame. Set-up order matters: the
 * settings must be complete before the network client is made, and what is needed from the content
 * must be read before the engine takes it. Errors thrown on the way end as one line and exit code
 * 1.
 */
#include "app/headless_runner.hpp"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "app/game_settings.hpp"
#include "app/online_services.hpp"
#include "app/replay_tool.hpp"
#include "app/start_room.hpp"
#include "content/game_content.hpp"
#include "engine/quoted_value.hpp"
#include "platform/headless/recording_ads.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/headless/recording_http.hpp"
#include "platform/headless/recording_storage.hpp"
#include "platform/headless/recording_urls.hpp"
#include "platform/headless/scripted_input.hpp"
#include "platform/headless/trace_writer.hpp"
#include "platform/sdl/offscreen_canvas.hpp"
#include "platform/storage/ini_storage.hpp"
#include "replay/run_recorder.hpp"

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr long default_frames = 600;
// Without --seed a run is seeded the same every time, so two runs with the
// same flags give the same trace.
constexpr unsigned long long default_seed = 1;

// A fresh private directory for the save file of a run given no --data-dir,
// removed with everything in it when the run ends, however it ends.
class TemporaryDataDir {
public:
    TemporaryDataDir() {
        // mkdtemp replaces the X's in place and makes the directory for its owner alone, so
        // afterwards the string holds the real name.
        std::string pattern = (fs::temp_directory_path() / "quorvex-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data directory");
        path_ = pattern;
    }
    ~TemporaryDataDir() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the directory a second time, perhaps while the other object still uses
    // it.
    TemporaryDataDir(const TemporaryDataDir&) = delete;
    TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

int run_headless(const Options& o, const char* argv0, std::ostream& err) {
    if (!o.replay.empty()) return play_replay_file(o, argv0, std::cout, err);
    try {
        std::string assets = find_asset_dir(o.asset_dir, argv0);
        GameContent content = load_game_content(assets);
        // The user's own settings file is left out, so a run does not change with the machine's
        // user.
        content.settings = load_game_settings(assets, false, o, err);
        StartRoom start = choose_start_room(content, o);
        ScriptedInput input = o.input.empty() ? ScriptedInput{} : ScriptedInput::load(o.input);

        // The names are looked up while content still holds the types, and an unknown one stops
        // the run before any backend is made.
        std::vector<TypeId> trace_types;
        for (const auto& name : o.trace_types) {
            TypeId t = content.types.find(name);
            if (t == no_type)
                throw std::runtime_error("unknown object type " + quoted_value(name) + " in --trace-types");
            trace_types.push_back(t);
        }

        EventLog log;
        RecordingCanvas recorder;
        RecordingAudio audio(log);
        std::unique_ptr<OffscreenCanvas> offscreen;
        // Made only when a screenshot is asked for; the frame loop uses the pointer only on frames
        // that have one.
        if (!o.screenshots.empty())
            offscreen = std::make_unique<OffscreenCanvas>((fs::path(assets) / "atlas.png").string());
        // Locals are destroyed in reverse order, so standing before the storage, the bundled
        // server and the engine, the directory is removed after they are gone.
        std::optional<TemporaryDataDir> temporary;
        if (o.data_dir.empty()) temporary.emplace();
        fs::path data_dir = temporary ? temporary->path() : fs::path(o.data_dir);
        IniStorage disk(data_dir);
        RecordingStorage storage(disk, log);
        // Without --server the network is the input file's reply lines.
        ScriptedHttp scripted;
        for (const auto& [frame, rule] : input.replies()) scripted.add_rule(frame, rule);
        std::unique_ptr<BundledServer> bundled;
        if (o.embedded_server) {
            // The constructor may write the server's address into content.settings, so it has to
            // come before make_http and before the content is moved away.
            bundled = std::make_unique<BundledServer>(content.settings, data_dir, assets, err);
            bundled->start();
        }
        // Offline counts as well: make_http then gives the offline client, and the scripted
        // replies are not used.
        bool real_network = !o.server.empty() || o.offline || o.embedded_server;
        std::unique_ptr<Http> live =
            real_network ? make_http(content.settings, bundled && bundled->listening(), err) : nullptr;
        RecordingHttp http(live ? *live : static_cast<Http&>(scripted), log, {content.settings.access_code});
        RecordingUrls urls(log);
        RecordingAds ads(log);

        std::unique_ptr<TraceWriter> trace;
        if (!o.trace.empty()) trace = std::make_unique<TraceWriter>(o.trace, trace_types);

        // The recorder wraps the scripted input and is what the engine gets as its input. It is
        // attached afterwards because the engine does not exist until its backends do.
        RunRecorder runs(input);
        std::unique_ptr<Engine> engine =
            make_game_engine(std::move(content), {&recorder, &audio, &runs, &storage, &http, &urls, &ads});
        runs.attach(*engine);
        // Seeded before the game starts, so random numbers drawn during the start-up follow the
        // seed too.
        engine->random().fix_seed(o.seed.value_or(default_seed));
        start_game(*engine, start);
        // Events of the start-up, before frame 0, reach the trace with frame 0.

        std::multimap<long, std::string> shots;
        // A multimap, since several screenshots may name the same frame.
        for (const auto& s : o.screenshots) shots.emplace(s.frame, s.path);
        long frames = o.frames.value_or(default_frames);
        // With --realtime each frame waits for a time counted from here, not from the frame
        // before, so one slow frame does not delay all later ones. At 60 frames a second the step
        // is 16666666 ns, and frame 60 is due after 0.99999996 s.
        const auto began = std::chrono::steady_clock::now();
        for (long f = 0; f < frames && !engine->quit_requested(); ++f) {
            // In step with the clock, a real server's replies arrive in the frames they would in play.
            if (o.realtime) std::this_thread::sleep_until(began + f * std::chrono::nanoseconds(1000000000 / o.fps));
            bool shoot = shots.count(f) != 0;
            // The canvas is chosen anew each frame, so only the frames with a screenshot are drawn
            // offscreen.
            engine->set_canvas(shoot ? static_cast<Canvas*>(offscreen.get()) : &recorder);
            engine->run_frame();
            // The storage ends with the last frame, so anything its close
            // writes is traced in that frame.
            if (f + 1 == frames || engine->quit_requested()) storage.close();
            if (trace) trace->write_frame(*engine, f, log);
            // Cleared even without a trace, or the log would grow for the whole run.
            log.clear();
            auto [first, last] = shots.equal_range(f);
            for (auto it = first; it != last; ++it)
                if (std::string why; !offscreen->save_png(it->second, &why))
                    throw std::runtime_error("cannot write screenshot " + it->second + ": " + why);
        }
        // Reached only when no frame threw, so a failed run neither finishes its trace nor saves a
        // replay.
        if (trace) trace->finish();
        if (!o.save_replay.empty()) save_replay_file(o.save_replay, runs.last_replay());
        return 0;
    } catch (const std::exception& e) {
        err << "quorvex: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace qv
