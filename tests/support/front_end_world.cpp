/*
 * Starts the shipped game in one of its rooms, with recorders and scripted input in place of real
 * devices, and drives it frame by frame. Taps and key presses are only queued under the engine's
 * frame number, so they act once run or run_until_room moves the game on. Sound counts are read
 * from the event log, saved values from the data directory.
 */
#include "support/front_end_world.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/game_settings.hpp"
#include "content/game_content.hpp"
#include "support/saved_profile.hpp"
#include "support/sound_events.hpp"

namespace qv::test {

FrontEndWorld::FrontEndWorld(const std::string& room, unsigned long long seed,
                             const std::function<void(const std::filesystem::path&)>& prepare) {
    if (prepare) prepare(data.path());
    GameContent content = load_game_content(QUORVEX_ASSET_DIR);
    std::ostringstream warnings;
    content.settings = load_game_settings(QUORVEX_ASSET_DIR, false, Options{}, warnings);
    Platform p{&canvas, &audio, &input, &storage, &http, &urls, &ads};
    engine_ = make_game_engine(std::move(content), p);
    engine_->random().fix_seed(seed);
    engine_->start(room, types_before_room(*engine_, room));
}

void FrontEndWorld::run(int frames) {
    for (int i = 0; i < frames; ++i) engine_->run_frame();
}

int FrontEndWorld::run_until_room(const std::string& name, int limit) {
    int n = 0;
    while (engine_->room().name != name && n < limit) {
        engine_->run_frame();
        ++n;
    }
    // Equals limit both when the room was never reached and when the last frame allowed reached
    // it; check room() to tell these apart.
    return n;
}

void FrontEndWorld::tap_on(const std::string& type) {
    Instance* i = first(type);
    if (!i) throw std::runtime_error("no " + type + " to tap");
    const RoomView& v = engine_->view();
    Box b = engine_->box(*i);
    // The box is in room coordinates, a tap in view pixels: a box from 100 to 140 across, with the
    // view at 20, is tapped at 120 - 20 = 100.
    tap((b.left + b.right) / 2 - v.x, (b.top + b.bottom) / 2 - v.y);
}

void FrontEndWorld::press_key(int key) {
    input.add(engine_->frame(), {ScriptedInput::Entry::Kind::down, static_cast<double>(key)});
    input.add(engine_->frame() + 1, {ScriptedInput::Entry::Kind::up, static_cast<double>(key)});
}

int FrontEndWorld::sounds_played(const std::string& name) const { return sounds_started(log, name); }

std::string FrontEndWorld::saved(const std::string& key) const { return qv::testing::saved_key(data.path(), key); }

}  // namespace qv::test
