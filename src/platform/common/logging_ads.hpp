#pragma once
// The advertising service on a desktop, which has no ad network: shows
// nothing and writes one line per call, so a developer sees when the game
// would show an advertisement.
#include <ostream>
#include <string>

#include "engine/platform.hpp"

namespace qv {

class LoggingAds : public Ads {
public:
    explicit LoggingAds(std::ostream& out) : out_(out) {}
    void preload(const std::string& event) override { out_ << "ads: preload " << event << '\n'; }
    void trigger(const std::string& event) override { out_ << "ads: trigger " << event << '\n'; }
    void disable(int slot) override { out_ << "ads: disable slot " << slot << '\n'; }

private:
    std::ostream& out_;
};

}  // namespace qv
