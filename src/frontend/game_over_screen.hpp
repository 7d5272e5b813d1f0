#pragma once
// obj_game_over_score: where every run ends. Raises and saves the highscore,
// celebrates and submits a new one, triggers the advertising event now and
// then, and offers the menu again.
#include "core/game_object.hpp"

namespace qv {

class GameOverScore : public GameObject {
public:
    double new_highscore = 0;  // 1 when this entry of the screen raised the highscore
    QV_FIELDS(new_highscore)

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

}  // namespace qv
