#pragma once
// Passes every HTTP call to another Http and records requests and replies for
// the trace. The score server's access code travels in a request's address;
// each secret text given is replaced by "[secret]" in whatever is recorded.
#include <string>
#include <vector>

#include "engine/platform.hpp"

namespace qv {

class RecordingHttp : public Http {
public:
    RecordingHttp(Http& inner, EventLog& log, std::vector<std::string> secrets);

    RequestId get(const std::string& url) override;
    RequestId post(const std::string& url, const std::string& body) override;
    RequestId load_image(const std::string& url) override;
    void poll(long frame, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) override;

    // `text` with every occurrence of a secret replaced; where secrets overlap, the longest wins.
    std::string redact(const std::string& text) const;

private:
    RequestId record(RequestId id, const char* method, const std::string& url);

    Http& inner_;
    EventLog& log_;
    std::vector<std::string> secrets_;  // non-empty, longest first
};

}  // namespace qv
