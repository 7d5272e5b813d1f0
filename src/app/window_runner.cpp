#include "app/window_runner.hpp"

#include <chrono>
#include <filesystem>
#include <future>

#include "app/debug_overlay.hpp"
#include "app/game_settings.hpp"
#include "app/online_services.hpp"
#include "app/settings_file.hpp"
#include "app/start_room.hpp"
#include "content/game_content.hpp"
#include "core/game_context.hpp"
#include "platform/common/logging_ads.hpp"
#include "platform/common/page_opener.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_urls.hpp"
#include "platform/storage/ini_storage.hpp"
#include "replay/run_recorder.hpp"

namespace qv {

namespace fs = std::filesystem;

namespace {

// The GPU probe sits beside the binary in the build tree, and in the
// program's own libexec folder once installed.
fs::path find_gpu_probe() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (fs::path candidate : {self.parent_path() / "quorvex-gpu-probe",
                               self.parent_path().parent_path() / QUORVEX_LIBEXEC_SUBDIR / "quorvex-gpu-probe"})
        if (fs::exists(candidate, ec)) return candidate;
    return {};
}

}  // namespace

int run_window(const Options& o, const char* argv0, std::ostream& err) {
    auto launched = std::chrono::steady_clock::now();
    try {
        // The probe, when there is a GPU to ask about, runs while the content loads.
        GpuProbe probe(find_gpu_probe());
        std::string assets = find_asset_dir(o.asset_dir, argv0);
        fs::path storage_dir = o.data_dir.empty() ? default_data_dir() : fs::path(o.data_dir);
        // The content loads and the bundled score server opens its database and
        // starts its threads while SDL opens the window, off the first frame's
        // path; the game is made only once both are done, so its first request
        // finds the server up.
        GameContent content;
        std::unique_ptr<BundledServer> bundled;
        std::future<void> prepared = std::async(std::launch::async, [&] {
            content = load_game_content(assets);
            content.settings = load_game_settings(assets, true, o, err);
            bundled = std::make_unique<BundledServer>(content.settings, storage_dir, assets, err);
        });
        WindowOptions w;
        w.atlas_path = (fs::path(assets) / "atlas.png").string();
        w.asset_dir = assets;
        w.fps = o.fps;
        w.fullscreen = o.fullscreen;
        w.settings_file = default_settings_file();
        w.gpu = probe.real_gpu();
        if (o.log_first_frame)
            w.on_first_present = [launched, &err] {
                auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched);
                err << "quorvex: first frame shown " << static_cast<long>(ms.count()) << " ms after launch\n";
            };
        // The name entry types an M; everywhere else M mutes.
        Engine* game = nullptr;
        w.typing = [&game] { return game && game->first(game->globals<GameContext>().ids.obj_keyboard); };
        SdlPlatform sdl(w);
        prepared.get();
        StartRoom start = choose_start_room(content, o);
        IniStorage storage(storage_dir);
        std::unique_ptr<Http> http = make_http(content.settings, bundled && bundled->running(), err);
        PageOpener urls(content.settings.store_web, show_in_browser, err);
        // A desktop has no ad network: development builds say what would show.
#ifdef QUORVEX_DEV
        LoggingAds ads(err);
#else
        std::ostream silent(nullptr);
        LoggingAds ads(silent);
#endif
        Platform platform = sdl.platform(&storage);
        platform.http = http.get();
        platform.urls = &urls;
        platform.ads = &ads;
        RunRecorder runs(*platform.input);
        platform.input = &runs;
        std::unique_ptr<Engine> engine = make_game_engine(std::move(content), platform);
        runs.attach(*engine);
        engine->keep_pictures_for_swaps(false);  // the window's canvas is the only one
        if (o.seed) engine->random().fix_seed(*o.seed);
        game = engine.get();
#ifdef QUORVEX_DEV
        install_debug_overlay(*engine);
#endif
        start_game(*engine, start);
        // Ends when the window is closed, the exit dialog quits or the process
        // is told to stop (SDL turns SIGTERM and SIGINT into a quit); quitting
        // saves nothing.
        int status = sdl.run(*engine);
        storage.close();
        return status;
    } catch (const std::exception& e) {
        err << "quorvex: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace qv
