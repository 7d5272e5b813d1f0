/*
 * Wraps another Http. A request goes to the inner object first, because the id it returns is part
 * of the log entry; replies are logged after the inner poll has appended them. Addresses are
 * redacted on their way to the log only, and the inner object gets them unchanged. Bodies are not
 * logged: a reply shows just its size in bytes.
 */
#include "platform/headless/recording_http.hpp"

#include <algorithm>

namespace qv {

RecordingHttp::RecordingHttp(Http& inner, EventLog& log, std::vector<std::string> secrets)
    : inner_(inner), log_(log), secrets_(std::move(secrets)) {
    // An empty secret would match at every position and move redact on by nothing, so its loop
    // would never end.
    std::erase_if(secrets_, [](const std::string& s) { return s.empty(); });
    // Longest first lets redact stop at the first match: with the secrets "ab" and "abc", the text
    // "abcd" becomes "[secret]d" and not "[secret]cd".
    std::stable_sort(secrets_.begin(), secrets_.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string RecordingHttp::redact(const std::string& text) const {
    std::string out;
    // One pass from left to right: a replacement is never searched again, so
    // a secret that "[secret]" itself contains cannot nest.
    for (size_t i = 0; i < text.size();) {
        auto hit = std::find_if(secrets_.begin(), secrets_.end(),
                                [&](const std::string& s) { return text.compare(i, s.size(), s) == 0; });
        if (hit != secrets_.end()) {
            out += "[secret]";
            i += hit->size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

RequestId RecordingHttp::record(RequestId id, const char* method, const std::string& url) {
    log_.add({"http_request", {{"id", std::to_string(id)}, {"method", method}, {"url", redact(url)}}});
    return id;
}

RequestId RecordingHttp::get(const std::string& url) { return record(inner_.get(url), "GET", url); }

RequestId RecordingHttp::post(const std::string& url, const std::string& body) {
    return record(inner_.post(url, body), "POST", url);
}

RequestId RecordingHttp::load_image(const std::string& url) { return record(inner_.load_image(url), "IMAGE", url); }

void RecordingHttp::poll(long frame, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) {
    // The caller's lists may already hold replies; only those past these sizes came from this poll
    // and get logged.
    size_t first_reply = replies.size(), first_image = images.size();
    inner_.poll(frame, replies, images);
    for (size_t i = first_reply; i < replies.size(); ++i)
        log_.add({"http_reply",
                  {{"id", std::to_string(replies[i].id)},
                   {"status", std::to_string(replies[i].status)},
                   {"bytes", std::to_string(replies[i].body.size())}}});
    for (size_t i = first_image; i < images.size(); ++i)
        log_.add({"image_reply",
                  {{"id", std::to_string(images[i].id)},
                   {"status", std::to_string(images[i].status)},
                   {"width", std::to_string(images[i].picture.width)},
                   {"height", std::to_string(images[i].picture.height)}}});
}

}  // namespace qv
