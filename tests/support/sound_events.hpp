#pragma once
// How many times a sound was started, as the recording audio logs it.
#include <algorithm>
#include <string>

#include "engine/platform.hpp"

namespace qv::test {

inline int sounds_started(const EventLog& log, const std::string& name) {
    return static_cast<int>(std::count_if(log.events().begin(), log.events().end(), [&](const PlatformEvent& e) {
        return e.kind == "sound_play" && !e.args.empty() && e.args[0].second == name;
    }));
}

}  // namespace qv::test
