#pragma once
// What a worker of a real HTTP backend has finished, kept in arrival order
// under a lock until the game's thread polls for it.
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform.hpp"

namespace qv {

using FinishedRequest = std::variant<HttpReply, ImageReply>;

class FinishedRequests {
public:
    // From the worker.
    void add(FinishedRequest done) {
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(done));
    }
    // From the game's thread: everything finished since the last call, in order.
    void hand_over(std::vector<HttpReply>& replies, std::vector<ImageReply>& images) {
        std::vector<FinishedRequest> done;
        {
            std::lock_guard lock(mutex_);
            done.swap(done_);
        }
        for (FinishedRequest& f : done) {
            if (auto* r = std::get_if<HttpReply>(&f))
                replies.push_back(std::move(*r));
            else
                images.push_back(std::move(std::get<ImageReply>(f)));
        }
    }

private:
    std::mutex mutex_;
    std::vector<FinishedRequest> done_;
};

}  // namespace qv
