#pragma once
// Drawing state that stays in force until changed, across frames and rooms.
#include <cstdint>

#include "font.hpp"

namespace qv {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

constexpr std::uint32_t c_white = 16777215;

struct DrawState {
    FontId font = no_font;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    std::uint32_t colour = c_white;  // 0xBBGGRR as the game writes colours; white is 16777215
    double alpha = 1.0;
};

}  // namespace qv
