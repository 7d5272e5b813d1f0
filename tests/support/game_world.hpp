#pragma once
// The real game in a room built by the test: the real object types, sprite
// manifest and save file (in a temporary directory), with recording audio and
// canvas and scripted input. The global controller is created first, as the
// headless runner does for --room.
#include <memory>
#include <string>
#include <vector>

#include "core/game_context.hpp"
#include "engine/engine.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/headless/scripted_input.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/temp_dir.hpp"
#include "play/o_char.hpp"

namespace qv::test {

// A play room: 480 wide, tall, the view centred on the camera follower.
RoomDef play_room(std::vector<Placement> instances, int height = 20000);

class GameWorld {
public:
    explicit GameWorld(RoomDef room, unsigned long long seed = 1);
    Engine& engine() { return *engine_; }
    GameGlobals& globals() { return engine_->globals<GameContext>().globals; }
    Instance* first(const std::string& type) { return engine_->first(engine_->type(type)); }
    OChar& fruit() { return *static_cast<OChar*>(first("o_char")); }
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->run_frame();
    }
    // Frames (engine frame numbers) in which a sound was started.
    int sounds_played(const std::string& name) const;

    qv::testing::TempDir data;
    EventLog log;
    RecordingCanvas canvas;
    RecordingAudio audio{log};
    ScriptedInput input;
    IniStorage storage{data.path()};

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace qv::test
