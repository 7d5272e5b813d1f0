#pragma once
// One run of a play room, headless, with the automatic player steering: the
// real game (types, sprites, rooms) drawing to the recording canvas, sounds
// recorded and thrown away each frame, the save file kept in memory.
#include <algorithm>
#include <memory>
#include <string>

#include "auto_player.hpp"
#include "content/game_content.hpp"
#include "platform/headless/memory_storage.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_canvas.hpp"

namespace qv::test {

struct RunResult {
    double best_y = 0;  // the highest the fruit got: the smallest y of the run
    long frames = 0;
    bool over = false;  // the run ended (the room changed) before the goal or the frame cap
};

class PlayRoomRun {
public:
    PlayRoomRun(GameContent content, const std::string& room, unsigned long long seed) : room_(room) {
        engine_ = make_game_engine(std::move(content), {&canvas_, &audio_, &player_, &storage_});
        player_.attach(*engine_);
        engine_->random().fix_seed(seed);
        engine_->start(room, types_before_room(*engine_, room));
        fruit_type_ = engine_->type("o_char");
    }

    Engine& engine() { return *engine_; }
    const AutoPlayer& player() const { return player_; }
    bool in_room() const { return engine_->room().name == room_; }

    // Runs one frame; returns false once the run is over.
    bool frame() {
        engine_->run_frame();
        log_.clear();
        if (!in_room()) return false;
        if (Instance* fruit = engine_->first(fruit_type_)) best_y_ = std::min(best_y_, fruit->y);
        return true;
    }

    // Plays until the fruit is higher than goal_y, the run ends or frame_cap frames have run.
    RunResult play(long frame_cap, double goal_y) {
        RunResult r;
        if (Instance* fruit = engine_->first(fruit_type_)) best_y_ = fruit->y;
        for (; r.frames < frame_cap && best_y_ >= goal_y; ++r.frames) {
            if (!frame()) {
                r.over = true;
                ++r.frames;
                break;
            }
        }
        r.best_y = best_y_;
        return r;
    }

private:
    std::string room_;
    RecordingCanvas canvas_;
    EventLog log_;
    RecordingAudio audio_{log_};
    MemoryStorage storage_;
    AutoPlayer player_;
    std::unique_ptr<Engine> engine_;
    TypeId fruit_type_ = no_type;
    double best_y_ = 1e9;
};

}  // namespace qv::test
