#pragma once
// Opening addresses in headless runs: records each address as the game gave it.
#include <string>

#include "engine/platform.hpp"

namespace qv {

class RecordingUrls : public UrlOpener {
public:
    explicit RecordingUrls(EventLog& log) : log_(log) {}
    void open(const std::string& url) override { log_.add({"open_url", {{"url", url}}}); }

private:
    EventLog& log_;
};

}  // namespace qv
