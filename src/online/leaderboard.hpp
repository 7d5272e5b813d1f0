#pragma once
// The online leaderboard screen: three column texts fetched from the score
// server and drawn beside 25 rank rows, over the world skin's background.
#include <string>

#include "core/game_object.hpp"
#include "server/format/score_paths.hpp"

namespace qv {

// What a column shows when its request got no reply at all (no network, a
// refused connection, a timeout): clearer than the "0" of a column still waiting.
inline constexpr const char* no_reply_text = "offline";

// obj_highscore_online
class HighscoreOnline : public GameObject {
public:
    double async_get1 = -1, async_get2 = -1, async_get3 = -1;
    std::string Names = "0", Character = "0", Scores = "0";
    QV_FIELDS(async_get1, async_get2, async_get3, Names, Character, Scores)

    void on_create() override;
    void on_http_reply(const HttpReply& reply) override;
    void on_draw() override;
};

// obj_highscore_background: stays still on screen while the list scrolls.
class HighscoreBackground : public GameObject {
public:
    void on_step() override;
    void on_draw() override;
};

}  // namespace qv
