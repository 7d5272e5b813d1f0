// quorvex in a browser: the page's entry point. The assets are preloaded into
// /assets; the save folder is read back from IndexedDB first, then the game
// is made and runs one browser animation callback at a time. What the game is
// made of lives for the whole page, which ends only with its tab. The page's
// address may fix the seed and the first room, play an input script and
// trace the run (page_query.hpp).
#include <emscripten.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_settings.hpp"
#include "app/start_room.hpp"
#include "app/web/hidden_page.hpp"
#include "app/web/page_state.hpp"
#include "app/web/watch_download.hpp"
#include "content/game_content.hpp"
#include "core/game_context.hpp"
#include "platform/common/logging_ads.hpp"
#include "platform/common/offline_http.hpp"
#include "platform/common/page_opener.hpp"
#include "platform/headless/scripted_input.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/web/fetch_http.hpp"
#include "platform/web/idb_storage.hpp"
#include "platform/web/page_address.hpp"
#include "platform/web/page_trace.hpp"
#include "platform/web/page_visibility.hpp"
#include "platform/web/web_platform.hpp"
#include "platform/web/web_urls.hpp"
#include "replay/replayed_run.hpp"
#include "replay/run_recorder.hpp"

#ifdef QUORVEX_DEV
#include "app/debug_overlay.hpp"
#include "engine/quoted_value.hpp"
#endif

namespace qv {
namespace {

constexpr const char* asset_dir = "/assets";
constexpr const char* scripted_save_dir = "/scripted-save";  // in memory, never synced

struct WebGame {
    // The storage ends with the game (a start that failed), closed through its own close.
    ~WebGame() {
        if (storage) storage->close();
    }
    std::unique_ptr<WebPlatform> platform;
    std::unique_ptr<Storage> storage;
    std::unique_ptr<Http> http;
    std::unique_ptr<PageOpener> urls;
    LoggingAds ads{std::cout};  // a browser shows no ads; the console says when the game would
    std::optional<ScriptedInput> script;
    std::unique_ptr<PageTrace> trace;
    std::unique_ptr<RunRecorder> runs;
    std::optional<Replay> watched;  // the verified run this page plays, if it is a watch page
    std::unique_ptr<Engine> engine;
};

// Made once the save folder is back; empty until then, and after a failed start.
WebGame* game = nullptr;
bool failed = false;
std::unique_ptr<WatchDownload> watch;  // a watch page's replay, until the game starts

// The room the address names when the game has it, as --room chooses on the
// desktop; the game's first room otherwise.
StartRoom first_room(GameContent& content, const std::string& asked) {
    Options o;
    o.room = asked;
    try {
        return choose_start_room(content, o);
    } catch (const std::runtime_error&) {
        std::cerr << "quorvex: no room " << quoted_value(asked) << "; starting in " << content.first_room << '\n';
        return {content.first_room};
    }
}

// The profile of a page the player plays lives in IndexedDB. A page played by
// a script from its address keeps a fresh profile in memory for the page's
// life: anyone can send a link with a script of taps, and it must never spend
// the player's coins, rename them or overwrite their highscore.
std::unique_ptr<Storage> profile_storage(bool scripted) {
    if (!scripted) return std::make_unique<IdbStorage>();
    std::error_code ignored;
    std::filesystem::create_directories(scripted_save_dir, ignored);
    return std::make_unique<IniStorage>(scripted_save_dir);
}

// The address's input script, or nothing when there is none or it cannot be read.
std::optional<ScriptedInput> input_script(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        std::istringstream in(text);
        return ScriptedInput::parse(in, "the address's input");
    } catch (const std::runtime_error& e) {
        std::cerr << "quorvex: input script ignored: " << e.what() << '\n';
        return std::nullopt;
    }
}

void start(const PageQuery& query) {
    Options o;
    o.offline = query.offline;
    GameContent content = load_game_content(asset_dir);
    content.settings = load_game_settings(asset_dir, false, o, std::cerr);
    // The page and the score server share one origin.
    if (std::string origin = page_origin(); !origin.empty()) content.settings.server = origin;
    StartRoom room = first_room(content, query.room);

    auto g = std::make_unique<WebGame>();
    g->script = input_script(query.input);
    // A watch page plays the run's own inputs in its own room, and sends nothing.
    if (watch) g->watched = watch->take();
    watch.reset();
    if (g->watched) {
        g->script = input_script(g->watched->inputs);
        room = {g->watched->room};
        content.settings.offline = true;
    }
    g->storage = profile_storage(g->script.has_value());
    if (query.trace) g->trace = PageTrace::make(content.types, query.trace_types, std::cerr);
    WebOptions w;
    w.atlas_path = std::string(asset_dir) + "/atlas.png";
    w.asset_dir = asset_dir;
    w.after_present = publish_page_state;
    if (g->trace) w.after_frame = [trace = g->trace.get()](Engine& e) { trace->write_frame(e); };
    g->platform = std::make_unique<WebPlatform>(w);
    if (content.settings.offline)
        g->http = std::make_unique<OfflineHttp>();
    else
        g->http = std::make_unique<FetchHttp>();
    g->urls = std::make_unique<PageOpener>(content.settings.store_web, show_in_new_tab);
    Platform platform = g->platform->platform(g->storage.get());
    platform.http = g->http.get();
    platform.urls = g->urls.get();
    platform.ads = &g->ads;
    if (g->script) platform.input = &*g->script;
    if (g->trace) g->trace->record(platform, content.settings.access_code);
    g->runs = std::make_unique<RunRecorder>(*platform.input);
    platform.input = g->runs.get();
    g->engine = make_game_engine(std::move(content), platform);
    g->runs->attach(*g->engine);
    if (g->watched) replay_run_on_room_start(*g->engine, *g->watched);
    if (query.seed) g->engine->random().fix_seed(*query.seed);
#ifdef QUORVEX_DEV
    install_debug_overlay(*g->engine);
#endif
    start_game(*g->engine, room);
    game = g.release();
    on_page_hidden([] {
        // A page played by its address's script keeps to the script's frames.
        if (!game || failed || game->script) return;
        pause_hidden_page(*game->engine, *game->platform);
        publish_page_state(*game->engine);
    });
}

void animation_frame() {
    if (failed) return;
    try {
        if (!game) {
            if (!save_folder_loaded()) return;
            PageQuery query = read_page_query();
            if (query.replay && !watch) watch = std::make_unique<WatchDownload>(*query.replay);
            if (watch && !watch->arrived()) return;
            start(query);
        }
        game->platform->animation_frame(*game->engine, emscripten_get_now() / 1000);
    } catch (const std::exception& e) {
        std::cerr << "quorvex: " << e.what() << '\n';
        failed = true;
        show_page_error(e.what());
    }
}

}  // namespace
}  // namespace qv

int main() {
    qv::load_save_folder();
    // 0: at the browser's animation rate; main returns and the page keeps running.
    emscripten_set_main_loop(qv::animation_frame, 0, false);
    return 0;
}
