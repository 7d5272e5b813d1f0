#pragma once
// HTTP for the window when the only server is the one bundled with the game:
// plain HTTP/1.1 to this machine's loopback address, one connection a
// request, closed after its reply, so the game needs no network library (and
// none of the TLS, Kerberos or LDAP that libcurl brings) to talk to itself.
// One worker runs the requests in the order the game made them, so a run's
// replay reaches the server after its score; the game's thread only queues
// requests and collects what is done. The caps and the time limit are
// libcurl's backend's; an address that is not http://127.0.0.1:PORT/... fails
// as if there were no network, and so does a redirect (the bundled server
// gives none).
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform.hpp"
#include "platform/common/finished_requests.hpp"

namespace qv {

class LoopbackHttp : public Http {
public:
    // `version` names the game in the User-Agent header ("Quorvex/<version>").
    explicit LoopbackHttp(const std::string& version);
    // Stops at once: a request in flight is dropped unanswered.
    ~LoopbackHttp() override;
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    RequestId get(const std::string& url) override { return queue(Kind::get, url, {}); }
    RequestId post(const std::string& url, const std::string& body) override { return queue(Kind::post, url, body); }
    RequestId load_image(const std::string& url) override { return queue(Kind::image, url, {}); }
    void poll(long frame, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) override;

private:
    enum class Kind { get, post, image };
    struct Request {
        RequestId id;
        Kind kind;
        std::string url, body;
    };
    RequestId queue(Kind kind, const std::string& url, const std::string& body);
    void run();  // the worker
    FinishedRequest answer(const Request& r) const;

    std::string user_agent_;
    RequestId next_id_ = 1;
    std::mutex mutex_;  // guards the two below
    std::condition_variable wake_;
    bool stopping_ = false;
    std::deque<Request> queued_;
    FinishedRequests finished_;
    int stop_pipe_[2] = {-1, -1};  // written to stop the worker while it waits on a socket
    std::thread worker_;
};

}  // namespace qv
