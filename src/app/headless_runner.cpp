#include "app/headless_runner.hpp"

#include <filesystem>
#include <map>
#include <memory>

#include "app/game_content.hpp"
#include "app/game_settings.hpp"
#include "app/online_services.hpp"
#include "app/start_room.hpp"
#include "platform/headless/recording_ads.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_http.hpp"
#include "platform/headless/recording_urls.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/headless/recording_storage.hpp"
#include "platform/headless/scripted_input.hpp"
#include "platform/headless/trace_writer.hpp"
#include "platform/sdl/offscreen_canvas.hpp"
#include "platform/storage/ini_storage.hpp"
#include "shop/quit_save.hpp"

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr long default_frames = 600;

// A fresh private directory for the save file of a run given no --data-dir.
fs::path temporary_data_dir() {
    std::string pattern = (fs::temp_directory_path() / "quorvex-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data directory");
    return pattern;
}

}  // namespace

int run_headless(const Options& o, const char* argv0, std::ostream& err) {
    try {
        std::string assets = find_asset_dir(o.asset_dir, argv0);
        GameContent content = load_game_content(assets);
        content.settings = load_game_settings(assets, false, o, err);
        StartRoom start = choose_start_room(content, o);
        ScriptedInput input = o.input.empty() ? ScriptedInput{} : ScriptedInput::load(o.input);

        std::vector<TypeId> trace_types;
        for (const auto& name : o.trace_types) {
            TypeId t = content.types.find(name);
            if (t == no_type) throw std::runtime_error("unknown object type " + name + " in --trace-types");
            trace_types.push_back(t);
        }

        EventLog log;
        RecordingCanvas recorder;
        RecordingAudio audio(log);
        std::unique_ptr<OffscreenCanvas> offscreen;
        if (!o.screenshots.empty()) offscreen = std::make_unique<OffscreenCanvas>((fs::path(assets) / "atlas.png").string());
        fs::path data_dir = o.data_dir.empty() ? temporary_data_dir() : fs::path(o.data_dir);
        IniStorage disk(data_dir);
        RecordingStorage storage(disk, log);
        // Without --server the network is the input file's reply lines.
        ScriptedHttp scripted;
        for (const auto& [frame, rule] : input.replies()) scripted.add_rule(frame, rule);
        std::unique_ptr<Http> live = o.server.empty() && !o.offline ? nullptr : make_http(content.settings, err);
        RecordingHttp http(live ? *live : static_cast<Http&>(scripted), log, {content.settings.access_code});
        RecordingUrls urls(log);
        RecordingAds ads(log);

        std::unique_ptr<TraceWriter> trace;
        if (!o.trace.empty()) {
            trace = std::make_unique<TraceWriter>(o.trace, trace_types);
            if (!trace->ok()) throw std::runtime_error("cannot write trace file " + o.trace);
        }

        std::unique_ptr<Engine> engine =
            make_game_engine(std::move(content), {&recorder, &audio, &input, &storage, &http, &urls, &ads});
        if (o.seed) engine->random().fix_seed(*o.seed);
        start_game(*engine, start);
        // Events of the start-up, before frame 0, reach the trace with frame 0.

        std::multimap<long, std::string> shots;
        for (const auto& s : o.screenshots) shots.emplace(s.frame, s.path);
        long frames = o.frames.value_or(default_frames);
        for (long f = 0; f < frames && !engine->quit_requested(); ++f) {
            bool shoot = shots.count(f) != 0;
            engine->set_canvas(shoot ? static_cast<Canvas*>(offscreen.get()) : &recorder);
            engine->run_frame();
            if (trace) trace->write_frame(*engine, f, log);
            log.clear();
            auto [first, last] = shots.equal_range(f);
            for (auto it = first; it != last; ++it)
                if (!offscreen->save_png(it->second)) throw std::runtime_error("cannot write screenshot " + it->second);
        }
        if (engine->quit_requested()) save_unsaved_shop_changes(*engine);
        return 0;
    } catch (const std::exception& e) {
        err << "quorvex: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace qv
