/*
 * Fetches one replay without blocking: the constructor sends the request, arrived() is polled
 * until it keeps the reply, and take() then unpacks and parses it.
 */
#include "app/web/watch_download.hpp"

#include <iostream>

#include "replay/replay_compression.hpp"

namespace qv {

WatchDownload::WatchDownload(long long id) : request_(http_.get("/replay/" + std::to_string(id))) {}

bool WatchDownload::arrived() {
    if (reply_) return true;
    std::vector<HttpReply> replies;
    std::vector<ImageReply> images;
    http_.poll(0, replies, images);
    for (HttpReply& r : replies)
        if (r.id == request_) reply_ = std::move(r);
    return reply_.has_value();
}

std::optional<Replay> WatchDownload::take() {
    // Calling this before arrived() has returned true also ends here, reported as status 0.
    if (!reply_ || reply_->status != 200) {
        std::cerr << "quorvex: the run to watch is not there (status " << (reply_ ? reply_->status : 0) << ")\n";
        return std::nullopt;
    }
    try {
        // Unpacking stops at max_replay_text; a failed unpack is thrown as a ReplayError so that
        // it shares the parser's handler below.
        auto text = unpack_replay(reply_->body, max_replay_text);
        if (!text) throw ReplayError("not a packed replay");
        return parse_replay(*text);
    } catch (const ReplayError& e) {
        std::cerr << "quorvex: the run to watch cannot be played: " << e.what() << '\n';
        return std::nullopt;
    }
}

}  // namespace qv
