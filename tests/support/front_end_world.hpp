#pragma once
// The real game started in one of its real rooms, headless: the real types,
// sprites, rooms, shipped settings and save file (in a temporary directory),
// with recording audio and canvas, scripted input and the service recorders.
#include <functional>
#include <memory>
#include <string>

#include "core/game_context.hpp"
#include "engine/engine.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/headless/scripted_input.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/temp_dir.hpp"
#include "support/service_recorders.hpp"

namespace qv::test {

class FrontEndWorld {
public:
    // `prepare` runs on the fresh data directory before the engine starts (to
    // write a save file, say).
    explicit FrontEndWorld(const std::string& room, unsigned long long seed = 1,
                           const std::function<void(const std::filesystem::path& data)>& prepare = {});
    Engine& engine() { return *engine_; }
    GameContext& context() { return engine_->globals<GameContext>(); }
    GameGlobals& globals() { return context().globals; }
    Instance* first(const std::string& type) { return engine_->first(engine_->type(type)); }
    template <class T>
    T* first_as(const std::string& type) {
        return static_cast<T*>(first(type));
    }
    int count(const std::string& type) { return engine_->count(engine_->type(type)); }
    const std::string& room() const { return engine_->room().name; }

    void run(int frames = 1);
    // Runs until the room is `name`, at most `limit` frames; returns the frames run.
    int run_until_room(const std::string& name, int limit = 2000);
    // A tap (a press and a release) at view pixels, in the next frame.
    void tap(double x, double y) { input.add(engine_->frame(), {ScriptedInput::Entry::Kind::tap, x, y}); }
    void tap_on(const std::string& type);  // at the middle of the first instance's collision box
    void press_key(int key);               // goes down in the next frame, up in the one after
    int sounds_played(const std::string& name) const;
    // The save file's key as the next launch would read it; empty when absent.
    std::string saved(const std::string& key) const;

    qv::testing::TempDir data;
    EventLog log;
    RecordingCanvas canvas;
    RecordingAudio audio{log};
    ScriptedInput input;
    IniStorage storage{data.path()};
    TestHttp http;
    TestUrls urls;
    TestAds ads;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace qv::test
