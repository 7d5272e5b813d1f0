#include "app/web/hidden_page.hpp"

#include <iostream>

#include "core/game_context.hpp"
#include "platform/web/idb_storage.hpp"

namespace qv {
namespace {

// More than the frames the pause button takes to act.
constexpr int most_frames_to_pause = 30;

}  // namespace

void pause_hidden_page(Engine& engine, WebPlatform& platform) {
    try {
        platform.lose_focus();
        const TypeIds& ids = engine.globals<GameContext>().ids;
        // Outside a run there is nothing to pause; the next frame hears of
        // the lost focus all the same, as on the desktop.
        for (int f = 0; f < most_frames_to_pause && engine.first(ids.obj_pause_button) &&
                        !engine.first(ids.obj_resume_button) && !engine.quit_requested();
             ++f)
            platform.run_logic_frame(engine);
    } catch (const std::exception& e) {
        std::cerr << "quorvex: " << e.what() << '\n';
    }
    flush_save_folder();
}

}  // namespace qv
