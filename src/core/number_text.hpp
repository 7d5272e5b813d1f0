#pragma once
// How the game writes a number as text: whole numbers without decimals,
// others with two decimals (so a purse of 1.5 reads "1.50").
#include <string>

namespace qv {

std::string number_text(double value);

}  // namespace qv
