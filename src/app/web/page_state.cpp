/*
 * Copies a summary of the running game into a JavaScript object on Module, where the page can read
 * it, and passes errors to the page. Each publish overwrites the same object and then calls the
 * page's optional callbacks.
 */
#include "app/web/page_state.hpp"

#include <emscripten.h>

#include "core/game_context.hpp"
#include "online/leaderboard.hpp"
#include "platform/web/idb_storage.hpp"

namespace qv {
namespace {

// The object is created on the first call, which also fixes firstFrameMs, and is reused
// afterwards. On that call onFirstFrame runs before onPresent, with the fields already filled in.
// UTF8ToString copies the text, so the pointers need to last only for the call.
EM_JS(void, js_publish, (const char* room, double frame, double score, double highscore, double fruit_x,
                         int synced, const char* leaderboard, int paused), {
    const s = Module.qvState || (Module.qvState = {firstFrameMs: performance.now()});
    s.room = UTF8ToString(room);
    s.frame = frame;
    s.score = score;
    s.highscore = highscore;
    s.fruitX = fruit_x;
    s.savesSynced = synced;
    s.leaderboard = leaderboard ? UTF8ToString(leaderboard) : null;
    s.paused = !!paused;
    s.presents = (s.presents || 0) + 1;
    if (s.presents === 1 && Module.onFirstFrame) Module.onFirstFrame();
    if (Module.onPresent) Module.onPresent(s);
});

EM_JS(void, js_show_error, (const char* why), {
    if (Module.onError) Module.onError(UTF8ToString(why));
});

}  // namespace

void publish_page_state(Engine& engine) {
    const GameGlobals& g = engine.globals<GameContext>().globals;
    Instance* fruit = engine.first(engine.globals<GameContext>().ids.o_char);
    // The names column of the leaderboard screen, as the screen shows it.
    static const TypeId board_type = engine.types().find("obj_highscore_online");
    // Without a leaderboard screen the names stay null, which the page can tell from an empty
    // column.
    Instance* board = board_type == no_type ? nullptr : engine.first(board_type);
    const char* names = board ? static_cast<HighscoreOnline*>(board)->Names.c_str() : nullptr;
    // Without a fruit its position is sent as -1. The run counts as paused while a resume button
    // exists.
    js_publish(engine.room().name.c_str(), static_cast<double>(engine.frame()), g.score_player, g.highscore_player,
               fruit ? fruit->x : -1, saves_synced(), names,
               engine.first(engine.globals<GameContext>().ids.obj_resume_button) != nullptr);
}

void show_page_error(const std::string& why) { js_show_error(why.c_str()); }

}  // namespace qv
