#pragma once
// HTTP in a browser, on the browser's fetch: every request runs in the
// browser's own network stack and its reply is kept until the next poll,
// so no frame waits on the network. The limits are the desktop's: a reply
// body of at most 1 MiB, a picture file of at most 8 MiB and 2048 pixels a
// side, 20 seconds in all. Requests go only to the page's own origin, which
// is the score server's: a redirect elsewhere fails before anything is sent
// there. A request the browser refuses (another origin, no network) arrives
// as status 0.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/platform.hpp"
#include "platform/common/download_limits.hpp"

namespace qv {

struct FetchLimits {
    std::size_t text_cap = reply_text_cap;
    std::size_t picture_cap = picture_file_cap;
    int picture_side = picture_side_cap;
    unsigned timeout_ms = transfer_timeout_ms;
};

class FetchHttp : public Http {
public:
    explicit FetchHttp(FetchLimits limits = {});
    // Requests still running are let go: their replies, should they come, are dropped.
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    RequestId get(const std::string& url) override;
    RequestId post(const std::string& url, const std::string& body) override;
    RequestId load_image(const std::string& url) override;
    void poll(long frame, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) override;

    // What a finished fetch brought, as its callback hands it over.
    struct Inbox;

private:
    RequestId start(const char* method, const std::string& url, const std::string& body, bool image);

    FetchLimits limits_;
    std::shared_ptr<Inbox> inbox_;
    RequestId next_id_ = 1;
};

}  // namespace qv
