// quorvex in a browser: the page's entry point. The assets are preloaded into
// /assets; the save folder is read back from IndexedDB first, then the game
// is made and runs one browser animation callback at a time. What the game is
// made of lives for the whole page, which ends only with its tab.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/game_content.hpp"
#include "app/game_settings.hpp"
#include "app/start_room.hpp"
#include "core/game_context.hpp"
#include "platform/common/logging_ads.hpp"
#include "platform/common/offline_http.hpp"
#include "platform/web/fetch_http.hpp"
#include "platform/web/idb_storage.hpp"
#include "platform/web/page_query.hpp"
#include "platform/web/page_state.hpp"
#include "platform/web/web_platform.hpp"
#include "platform/common/page_opener.hpp"
#include "platform/web/web_urls.hpp"

#ifdef QUORVEX_DEV
#include "app/debug_overlay.hpp"
#endif

namespace qv {
namespace {

constexpr const char* asset_dir = "/assets";

struct WebGame {
    std::unique_ptr<WebPlatform> platform;
    IdbStorage storage;
    std::unique_ptr<Http> http;
    std::unique_ptr<PageOpener> urls;
    LoggingAds ads{std::cout};  // a browser shows no ads; the console says when the game would
    std::unique_ptr<Engine> engine;
};

// Made once the save folder is back; empty until then, and after a failed start.
WebGame* game = nullptr;
bool failed = false;

void start(const PageQuery& query) {
    Options o;
    o.offline = query.offline;
    GameContent content = load_game_content(asset_dir);
    content.settings = load_game_settings(asset_dir, false, o, std::cerr);
    // The page and the score server share one origin.
    if (std::string origin = page_origin(); !origin.empty()) content.settings.server = origin;

    auto g = std::make_unique<WebGame>();
    WebOptions w;
    w.atlas_path = std::string(asset_dir) + "/atlas.png";
    w.asset_dir = asset_dir;
    w.after_present = publish_page_state;
    g->platform = std::make_unique<WebPlatform>(w);
    if (content.settings.offline)
        g->http = std::make_unique<OfflineHttp>();
    else
        g->http = std::make_unique<FetchHttp>();
    g->urls = std::make_unique<PageOpener>(content.settings.store_web, show_in_new_tab);
    Platform platform = g->platform->platform(&g->storage);
    platform.http = g->http.get();
    platform.urls = g->urls.get();
    platform.ads = &g->ads;
    g->engine = make_game_engine(std::move(content), platform);
    if (query.seed) g->engine->random().fix_seed(*query.seed);
#ifdef QUORVEX_DEV
    install_debug_overlay(*g->engine);
#endif
    start_game(*g->engine, {start_room});
    game = g.release();
}

void animation_frame() {
    if (failed) return;
    try {
        if (!game) {
            if (!save_folder_loaded()) return;
            start(read_page_query());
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
