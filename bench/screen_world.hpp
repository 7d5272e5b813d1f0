#pragma once
// One screen of the game, started on the recording canvas with every service
// recorded, as the screen benchmarks measure it.
#include <memory>

#include "../tests/support/service_recorders.hpp"
#include "content/game_content.hpp"
#include "platform/headless/memory_storage.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/headless/scripted_input.hpp"

namespace qv {

struct ScreenWorld {
    EventLog log;
    RecordingCanvas canvas;
    RecordingAudio audio{log};
    ScriptedInput input;
    MemoryStorage storage;
    test::TestHttp http;
    test::TestUrls urls;
    test::TestAds ads;
    std::unique_ptr<Engine> engine;

    explicit ScreenWorld(const char* room) {
        engine = make_game_engine(load_game_content(QUORVEX_ASSET_DIR),
                                  {&canvas, &audio, &input, &storage, &http, &urls, &ads});
        engine->random().fix_seed(1);
        engine->start(room, types_before_room(*engine, room));
    }
};

}  // namespace qv
