#pragma once
// HTTP for a game played offline: nothing touches the network, and every
// request fails in the next poll, as with no connection at all.
#include <vector>

#include "engine/platform.hpp"

namespace qv {

class OfflineHttp : public Http {
public:
    RequestId get(const std::string& /*url*/) override { return fail_text(); }
    RequestId post(const std::string& /*url*/, const std::string& /*body*/) override { return fail_text(); }
    RequestId load_image(const std::string& /*url*/) override {
        images_.push_back({next_id_, -1, {}});
        return next_id_++;
    }
    void poll(long /*frame*/, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) override {
        for (HttpReply& r : replies_) replies.push_back(std::move(r));
        for (ImageReply& i : images_) images.push_back(std::move(i));
        replies_.clear();
        images_.clear();
    }

private:
    RequestId fail_text() {
        replies_.push_back({next_id_, 0, {}});
        return next_id_++;
    }

    RequestId next_id_ = 1;
    std::vector<HttpReply> replies_;
    std::vector<ImageReply> images_;
};

}  // namespace qv
