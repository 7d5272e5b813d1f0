#pragma once
// The score pop-ups: each pays its score when it appears and shows it as
// "+N" (the number font draws ';' as a plus sign) for 16 frames where the
// pickup or enemy was.
#include <array>

#include "core/game_object.hpp"

namespace qv {

struct ScorePopupKind {
    const char* type;
    double score;
    const char* text;
};

inline constexpr std::array<ScorePopupKind, 4> score_popup_kinds{{
    {"obj_10_point_extra", 10, ";10"},
    {"obj_500_point_extra", 500, ";500"},
    {"obj_2500_point_extra", 2500, ";2500"},
    {"obj_5000_point_extra", 5000, ";5000"},
}};

class ScorePopup : public GameObject {
public:
    explicit ScorePopup(const ScorePopupKind& kind) : kind_(&kind) {}

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;

private:
    const ScorePopupKind* kind_;
};

}  // namespace qv
