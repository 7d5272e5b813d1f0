#include "platform/curl/curl_transfer.hpp"

#include <algorithm>
#include <utility>

#include "platform/common/picture_decode.hpp"
#include "platform/common/web_address.hpp"

namespace qv {

CurlTransfer::CurlTransfer(HttpRequest request, const CurlSettings& settings, const std::string& user_agent)
    : request_(std::move(request)),
      picture_side_(settings.picture_side),
      cap_(request_.kind == RequestKind::image ? settings.picture_cap : settings.text_cap),
      redirects_left_(settings.max_redirects),
      easy_(curl().easy_init()) {
    if (!easy_) return;
    curl().easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl().easy_setopt(easy_, CURLOPT_USERAGENT, user_agent.c_str());
    curl().easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::on_data);
    curl().easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    // Only the web: no file:, no ftp:, nothing else curl speaks. Redirects
    // are followed here, not by curl, which would follow them anywhere.
    curl().easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.ca_file.empty()) curl().easy_setopt(easy_, CURLOPT_CAINFO, settings.ca_file.c_str());
    curl().easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, settings.connect_timeout_ms);
    curl().easy_setopt(easy_, CURLOPT_TIMEOUT_MS, settings.total_timeout_ms);
    curl().easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, settings.low_speed_bytes);
    curl().easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, settings.low_speed_seconds);
    // A reply announcing more than the cap is refused before its body comes.
    curl().easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap_));
    // Timeouts by signal would hit the game's thread; and a transfer dropped
    // at shutdown must not wait for a name lookup to end.
    curl().easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    if (request_.kind == RequestKind::post) {
        curl().easy_setopt(easy_, CURLOPT_POST, 1L);
        curl().easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        curl().easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    }
}

CurlTransfer::~CurlTransfer() {
    if (easy_) curl().easy_cleanup(easy_);
}

namespace {
constexpr std::size_t block_size = 16 * 1024;  // what curl hands over at most in one call
}

std::size_t CurlTransfer::on_data(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    std::size_t n = size * count;
    // Taking less than was offered makes curl abort the transfer.
    if (n > t->cap_ - t->received_bytes_) return 0;
    t->received_bytes_ += n;
    for (std::size_t done = 0; done < n;) {
        if (t->blocks_.empty() || t->blocks_.back().size() == block_size) {
            t->blocks_.emplace_back();
            t->blocks_.back().reserve(block_size);
        }
        std::string& last = t->blocks_.back();
        std::size_t take = std::min(n - done, block_size - last.size());
        last.append(data + done, take);
        done += take;
    }
    return n;
}

std::string CurlTransfer::received() const {
    std::string all;
    all.reserve(received_bytes_);
    for (const std::string& b : blocks_) all += b;
    return all;
}

bool CurlTransfer::follow_redirect(CURLcode result) {
    char* target = nullptr;
    if (result != CURLE_OK || curl().easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target)
        return false;
    // Only to the server the request was for, and never for a POST: a score
    // is sent once, to the score server, and a redirect cannot aim the game's
    // requests at another service (one on the player's own machine, say).
    redirect_refused_ = true;
    if (request_.kind == RequestKind::post || redirects_left_ <= 0) return false;
    std::optional<WebOrigin> from = web_origin(request_.url), to = web_origin(target);
    if (!from || from != to) return false;
    redirect_refused_ = false;
    --redirects_left_;
    target_ = target;
    curl().easy_setopt(easy_, CURLOPT_URL, target_.c_str());
    blocks_.clear();
    received_bytes_ = 0;
    return true;
}

FinishedRequest CurlTransfer::finish(CURLcode result) {
    long status = 0;
    if (result == CURLE_OK) curl().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK || status <= 0 || redirect_refused_) return failed_request(request_);
    if (request_.kind != RequestKind::image) return HttpReply{request_.id, static_cast<int>(status), received()};
    // An error page is no picture, whatever its body holds.
    if (status < 200 || status > 299) return failed_request(request_);
    std::string why;
    std::optional<PictureData> picture = decode_picture(received(), picture_side_, why);
    if (!picture) return failed_request(request_);
    return ImageReply{request_.id, static_cast<int>(status), std::move(*picture)};
}

FinishedRequest failed_request(const HttpRequest& request) {
    if (request.kind == RequestKind::image) return ImageReply{request.id, -1, {}};
    return HttpReply{request.id, 0, {}};
}

}  // namespace qv
