#pragma once
// Plays a replay again with the game's own logic and no window, sound or
// network: the engine, the object types, the room files and the manifest's
// collision boxes, a profile that lives in memory and the replay's inputs.
#include <string>

#include "content/game_content.hpp"
#include "replay/replay_text.hpp"

namespace qv {

struct ReplayOutcome {
    bool game_over = false;  // the run ended on the game-over screen after exactly its frames
    double score = 0;        // the run's score, as the game-over screen took it
    std::string fruit;       // the short name of the fruit it was played with
    long frames_played = 0;
    std::string why;  // when it did not end on the game-over screen: why not
};

// Loads the game's types, manifest and rooms once; plays any number of replays.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const std::string& asset_dir);
    // Throws ReplayError for a replay that cannot be played (an unknown room,
    // an input out of range); a run that plays but ends otherwise is an outcome.
    ReplayOutcome play(const Replay& replay) const;

private:
    GameContent content_;
};

}  // namespace qv
