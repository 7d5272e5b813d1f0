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
#include "platform/sdl/sdl_handles.hpp"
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
        // SDL's video opens before the game starts a thread of its own: SDL
        // reads the keyboard's compose table a character at a time through
        // stdio, which locks the file for each character once a process has
        // a second thread; one merely sleeping beside it made SDL's opening
        // 7 ms longer (30 ms against 23).
        SdlSubsystem video(SDL_INIT_VIDEO);
        // The content then loads while SDL makes the window, its sprite
        // manifest and its rooms each on a thread of its own beside the types
        // and the settings (3.5 ms in turn), so it is done by the time the
        // window and its renderer are (about 3 ms). The bundled score server
        // takes its port once the settings are known, so the game knows where
        // it is, and opens its database and serves once the first frame is
        // shown (15 ms on threads of their own that slowed SDL's opening);
        // what the first frames ask of it waits in the system's queue.
        std::future<SpriteSet> sprites = std::async(std::launch::async, load_sprites, assets);
        std::future<std::vector<RoomDef>> rooms = std::async(std::launch::async, load_rooms, assets);
        GameContent content;
        std::future<void> loaded = std::async(std::launch::async, [&] {
            content = own_content();
            content.settings = load_game_settings(assets, true, o, err);
            content.sprites = sprites.get();
            content.rooms = rooms.get();
        });
        std::unique_ptr<BundledServer> bundled;
        WindowOptions w;
        w.atlas_path = (fs::path(assets) / "atlas.png").string();
        w.asset_dir = assets;
        w.fps = o.fps;
        w.fullscreen = o.fullscreen;
        w.settings_file = default_settings_file();
        w.gpu = probe.real_gpu();
        w.on_first_present = [launched, log = o.log_first_frame, &bundled, &err] {
            if (log) {
                auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched);
                err << "quorvex: first frame shown " << static_cast<long>(ms.count()) << " ms after launch\n";
            }
            if (bundled) bundled->start_in_background();
        };
        // The name entry types an M; everywhere else M mutes.
        Engine* game = nullptr;
        w.typing = [&game] { return game && game->first(game->globals<GameContext>().ids.obj_keyboard); };
        SdlPlatform sdl(w);
        loaded.get();
        bundled = std::make_unique<BundledServer>(content.settings, storage_dir, assets, err);
        StartRoom start = choose_start_room(content, o);
        IniStorage storage(storage_dir);
        std::unique_ptr<Http> http = make_http(content.settings, bundled->listening(), err);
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
