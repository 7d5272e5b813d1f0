#pragma once
// HTTP for the window. One worker thread runs every transfer on a curl multi
// handle; the game's thread only queues requests and collects what is done,
// each under a short lock, so no name lookup, connection or slow server ever
// holds up a frame. Pictures are decoded on the worker too. Requests are
// made and polled from the game's thread only.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/curl/curl_transfer.hpp"

namespace qv {

class CurlHttp : public Http {
public:
    // `version` names the game in the User-Agent header ("Quorvex/<version>").
    // Throws std::runtime_error when libcurl cannot be loaded or cannot start.
    explicit CurlHttp(const std::string& version, CurlSettings settings = {});
    // Stops at once: transfers still in flight are dropped unanswered.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    RequestId get(const std::string& url) override;
    RequestId post(const std::string& url, const std::string& body) override;
    RequestId load_image(const std::string& url) override;
    void poll(long frame, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) override;

private:
    RequestId queue(RequestKind kind, const std::string& url, const std::string& body);
    void run();  // the worker
    void deliver(FinishedRequest done);

    CurlSettings settings_;
    std::string user_agent_;
    CURLM* multi_ = nullptr;
    RequestId next_id_ = 1;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;                 // guards queued_
    std::vector<HttpRequest> queued_;  // made by the game, not yet seen by the worker
    FinishedRequests finished_;        // done, in arrival order, not yet polled
    std::thread worker_;
};

}  // namespace qv
