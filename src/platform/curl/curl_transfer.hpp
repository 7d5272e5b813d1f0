#pragma once
// One request as the curl worker runs it: an easy handle set up with the
// limits every transfer of the game obeys, the bytes received so far, and the
// reply made from them once curl is done.
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform.hpp"
#include "platform/common/download_limits.hpp"
#include "platform/common/finished_requests.hpp"
#include "platform/curl/curl_library.hpp"

namespace qv {

// The limits every transfer obeys, and whom it trusts.
struct CurlSettings {
    long connect_timeout_ms = 5000;
    long total_timeout_ms = transfer_timeout_ms;
    // A transfer slower than this many bytes a second for this many seconds is dropped.
    long low_speed_bytes = 64;
    long low_speed_seconds = 8;
    std::size_t text_cap = reply_text_cap;
    std::size_t picture_cap = picture_file_cap;
    int picture_side = picture_side_cap;
    // Redirects followed, each only within the origin (scheme, host, port) of the
    // request's own address; a POST follows none.
    long max_redirects = 3;
    // Certificates to trust instead of the system's (a test's own authority); empty: the system's.
    std::string ca_file;
};

enum class RequestKind { get, post, image };

struct HttpRequest {
    RequestId id = no_request;
    RequestKind kind = RequestKind::get;
    std::string url;
    std::string body;
};

class CurlTransfer {
public:
    CurlTransfer(HttpRequest request, const CurlSettings& settings, const std::string& user_agent);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Null when curl could not make a handle; the request then fails.
    CURL* easy() const { return easy_; }
    // When curl ended the transfer with `result` on a redirect the request may
    // follow: aims the handle at its target, to be run again, and says so.
    // A redirect it may not follow makes the request fail.
    bool follow_redirect(CURLcode result);
    // The reply once curl has ended the transfer with `result`; a picture is decoded here.
    FinishedRequest finish(CURLcode result);
    bool is_post() const { return request_.kind == RequestKind::post; }

private:
    static std::size_t on_data(char* data, std::size_t size, std::size_t count, void* self);
    std::string received() const;

    HttpRequest request_;
    int picture_side_;
    std::size_t cap_;
    // What has arrived, in blocks small enough for the allocator to reuse
    // them from transfer to transfer. One growing buffer per transfer would be
    // mapped and unmapped from the system again and again, and each of those
    // stalls every thread of the game, the one that draws the frames too.
    std::vector<std::string> blocks_;
    std::size_t received_bytes_ = 0;  // never more than cap_
    long redirects_left_;
    bool redirect_refused_ = false;
    std::string target_;  // the address of the redirect being followed, which curl reads from
    CURL* easy_;
};

// The failed reply of a request that never got an answer.
FinishedRequest failed_request(const HttpRequest& request);

}  // namespace qv
