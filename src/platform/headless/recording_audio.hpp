#pragma once
// Audio for headless runs: records what is played and stopped. A looped sound
// counts as playing until stopped; a one-shot sound is over at once.
#include <set>
#include <string>

#include "engine/platform.hpp"

namespace qv {

class RecordingAudio : public Audio {
public:
    explicit RecordingAudio(EventLog& log) : log_(log) {}
    void play(const std::string& sound, bool loop) override {
        log_.add({"sound_play", {{"sound", sound}, {"loop", loop ? "1" : "0"}}});
        if (loop) looping_.insert(sound);
    }
    void stop(const std::string& sound) override {
        log_.add({"sound_stop", {{"sound", sound}}});
        looping_.erase(sound);
    }
    bool is_playing(const std::string& sound) override { return looping_.count(sound) != 0; }

private:
    EventLog& log_;
    std::set<std::string> looping_;
};

}  // namespace qv
