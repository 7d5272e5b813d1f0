#pragma once
// A traced page (?trace=...): the headless runner's trace, written by the
// same code, one console line a logic frame. A traced page runs as the
// headless runner does, so the two traces of one seed, room and input can be
// compared line for line: its sounds, links and advertisements are only
// recorded (it is silent and opens no tab), and its save-file and HTTP calls
// go through the same recorders on their way to IndexedDB and the network.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "platform/headless/recording_ads.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_http.hpp"
#include "platform/headless/recording_storage.hpp"
#include "platform/headless/recording_urls.hpp"
#include "platform/headless/trace_writer.hpp"
#include "platform/web/console_lines.hpp"

namespace qv {

class PageTrace {
public:
    // The types named that the game knows; an unknown one is left out and
    // said on `err`. Nothing when names were given and none is known.
    static std::unique_ptr<PageTrace> make(const TypeRegistry& types, const std::vector<std::string>& names,
                                           std::ostream& err);
    explicit PageTrace(std::vector<TypeId> types) : writer_(console_, "the console", std::move(types)) {}

    // Puts the recorders in `p`: its storage and HTTP are passed through,
    // `secret` (the access code) never reaches the trace.
    void record(Platform& p, const std::string& secret);
    // After each logic frame: that frame's line, with its events.
    void write_frame(Engine& engine);

private:
    EventLog log_;
    RecordingAudio audio_{log_};
    RecordingUrls urls_{log_};
    RecordingAds ads_{log_};
    std::optional<RecordingStorage> storage_;
    std::optional<RecordingHttp> http_;
    ConsoleLines console_;
    TraceWriter writer_;
    long frame_ = 0;
};

}  // namespace qv
