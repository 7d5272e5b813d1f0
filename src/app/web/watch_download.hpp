#pragma once
// The replay a watch page (?replay=ID) plays: fetched once from the page's own
// score server, which gives out the replays of verified runs only.
#include <memory>
#include <optional>

#include "platform/web/fetch_http.hpp"
#include "replay/replay_text.hpp"

namespace qv {

class WatchDownload {
public:
    explicit WatchDownload(long long id);
    // True once the reply has come, or the fetch failed.
    bool arrived();
    // The replay, when it came and could be read; the console says why not otherwise.
    std::optional<Replay> take();

private:
    FetchHttp http_;
    RequestId request_;
    std::optional<HttpReply> reply_;
};

}  // namespace qv
