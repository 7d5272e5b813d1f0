/*
 * Plays a replay in a fresh engine fed by scripted input and in-memory storage, then judges it by
 * the room it stopped in and the frames it took. The room listener has to be in place before the
 * engine starts, since it applies the seed and profile when the replay's room begins.
 */
#include "replay/replay_player.hpp"

#include <algorithm>
#include <sstream>

#include "core/fruits.hpp"
#include "core/game_context.hpp"
#include "platform/headless/memory_storage.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/scripted_input.hpp"
#include "replay/replayed_run.hpp"
#include "replay/run_recorder.hpp"

namespace qv {

ReplayPlayer::ReplayPlayer(const std::string& asset_dir) : content_(load_game_content(asset_dir)) {}

ReplayOutcome ReplayPlayer::play(const Replay& replay) const {
    auto room = std::find_if(content_.rooms.begin(), content_.rooms.end(),
                             [&](const RoomDef& r) { return r.name == replay.room; });
    if (room == content_.rooms.end() || !is_run_room(*room)) throw ReplayError("unknown room");
    ScriptedInput input;
    try {
        std::istringstream lines(replay.inputs);
        input = ScriptedInput::parse(lines, "replay");
    } catch (const std::runtime_error&) {
        throw ReplayError("an input out of range");
    }
    EventLog log;
    RecordingAudio audio(log);
    MemoryStorage storage;
    // No canvas: the frame's drawing handlers run as ever, but nothing is
    // drawn, for a verified run is never seen.
    GameContent content = content_;
    // The engine takes its content by move, so a copy leaves content_ intact for the next replay.
    std::unique_ptr<Engine> engine = make_game_engine(std::move(content), {nullptr, &audio, &input, &storage});
    bool restarted = false;
    replay_run_on_room_start(*engine, replay, &restarted);
    engine->start(replay.room, types_before_room(*engine, replay.room));

    ReplayOutcome out;
    for (long f = 0; f < replay.frames; ++f) {
        engine->run_frame();
        // Emptied after each frame so that a long run does not pile up audio events.
        log.clear();
        out.frames_played = f + 1;
        // Tested after the frame is counted: with 100 frames, leaving the room during the last
        // gives frames_played 100 and passes the length check below, while leaving one frame
        // sooner gives 99 and fails.
        if (engine->room().name != replay.room || restarted || engine->quit_requested()) break;
    }
    const auto& g = engine->globals<GameContext>().globals;
    out.score = g.last_score;
    const FruitArt* art = art_of_fruit(g.fruit_character_skin);
    out.fruit = art ? art->short_name : "";
    // A restart is tested first because it is the more exact reason: such a run stops in the
    // replay's own room and would otherwise be reported as not reaching the game-over screen.
    if (restarted)
        out.why = "the run was restarted";
    else if (engine->room().name != game_over_room)
        out.why = "the run did not end on the game-over screen";
    else if (out.frames_played != replay.frames)
        out.why = "the run ended before its last frame";
    out.game_over = out.why.empty();
    return out;
}

}  // namespace qv
