/*
 * Turns each advertising call into one "ads" event in the shared log, told apart by its call
 * field, and does nothing else with it.
 */
#pragma once
// The advertising service in headless runs: records each call.
#include <string>

#include "engine/platform.hpp"

namespace qv {

class RecordingAds : public Ads {
public:
    explicit RecordingAds(EventLog& log) : log_(log) {}
    void preload(const std::string& event) override { log_.add({"ads", {{"call", "preload"}, {"event", event}}}); }
    void trigger(const std::string& event) override { log_.add({"ads", {{"call", "trigger"}, {"event", event}}}); }
    void disable(int slot) override { log_.add({"ads", {{"call", "disable"}, {"slot", std::to_string(slot)}}}); }

private:
    // Held by reference, so the log must outlive this object.
    EventLog& log_;
};

}  // namespace qv
