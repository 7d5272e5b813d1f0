#pragma once
// The profile values a run reads, which its replay carries: the chosen fruit,
// what is worn, the boosters owned, the world's skin and the purse. Each has
// the range a replay may give it.
#include <span>

#include "core/game_globals.hpp"

namespace qv {

struct ProfileField {
    const char* name;
    double GameGlobals::*field;
    double low, high;
};

std::span<const ProfileField> profile_fields();
const ProfileField* find_profile_field(std::string_view name);

}  // namespace qv
