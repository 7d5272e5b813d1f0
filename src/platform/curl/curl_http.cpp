#include "platform/curl/curl_http.hpp"

#include <deque>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace qv {

CurlHttp::CurlHttp(const std::string& version, CurlSettings settings)
    : settings_(std::move(settings)), user_agent_("Quorvex/" + version) {
    // libcurl is loaded only now, for a server of its own, and sets itself
    // up here, on the game's thread, never lazily on the worker.
    std::string why;
    if (!load_curl(why)) throw std::runtime_error("cannot load libcurl: " + why);
    if (curl().global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("cannot start curl");
    multi_ = curl().multi_init();
    if (!multi_) {
        curl().global_cleanup();
        throw std::runtime_error("cannot start curl's transfer loop");
    }
    worker_ = std::thread([this] { run(); });
}

CurlHttp::~CurlHttp() {
    stopping_ = true;
    curl().multi_wakeup(multi_);
    worker_.join();
    curl().multi_cleanup(multi_);
    curl().global_cleanup();
}

RequestId CurlHttp::get(const std::string& url) { return queue(RequestKind::get, url, {}); }

RequestId CurlHttp::post(const std::string& url, const std::string& body) {
    return queue(RequestKind::post, url, body);
}

RequestId CurlHttp::load_image(const std::string& url) { return queue(RequestKind::image, url, {}); }

RequestId CurlHttp::queue(RequestKind kind, const std::string& url, const std::string& body) {
    RequestId id = next_id_++;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back({id, kind, url, body});
    }
    curl().multi_wakeup(multi_);
    return id;
}

void CurlHttp::poll(long /*frame*/, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) {
    finished_.hand_over(replies, images);
}

void CurlHttp::deliver(FinishedRequest done) { finished_.add(std::move(done)); }

void CurlHttp::run() {
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> active;
    std::vector<HttpRequest> fresh;
    std::deque<HttpRequest> held_posts;
    bool post_in_flight = false;
    // Adds a transfer to the multi handle; false when it failed at once.
    auto start = [&](HttpRequest r) {
        auto t = std::make_unique<CurlTransfer>(std::move(r), settings_, user_agent_);
        if (!t->easy() || curl().multi_add_handle(multi_, t->easy()) != CURLM_OK) {
            deliver(t->finish(CURLE_FAILED_INIT));
            return false;
        }
        CURL* easy = t->easy();
        active.emplace(easy, std::move(t));
        return true;
    };
    auto next_post = [&] {
        while (!post_in_flight && !held_posts.empty()) {
            post_in_flight = start(std::move(held_posts.front()));
            held_posts.pop_front();
        }
    };
    while (!stopping_) {
        {
            std::lock_guard lock(mutex_);
            fresh.swap(queued_);
        }
        // POSTs leave one at a time, in the order the game made them: a run's
        // replay follows its score in the same frame, and the server takes a
        // replay only for a score it already holds. GETs and pictures go at once.
        for (HttpRequest& r : fresh) {
            if (r.kind == RequestKind::post)
                held_posts.push_back(std::move(r));
            else
                start(std::move(r));
        }
        fresh.clear();
        next_post();
        int running = 0;
        curl().multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* m = curl().multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            // The message dies with the handle's removal: take what it says first.
            CURL* easy = m->easy_handle;
            CURLcode result = m->data.result;
            curl().multi_remove_handle(multi_, easy);
            auto it = active.find(easy);
            if (it == active.end()) continue;
            if (it->second->follow_redirect(result)) {
                if (curl().multi_add_handle(multi_, easy) == CURLM_OK) continue;
                result = CURLE_FAILED_INIT;
            }
            std::unique_ptr<CurlTransfer> t = std::move(it->second);
            active.erase(it);
            if (t->is_post()) post_in_flight = false;
            deliver(t->finish(result));
            if (stopping_) break;
        }
        if (stopping_) break;
        next_post();
        // Sleeps until a socket is ready, curl's next timeout, or a wake-up from queue() or the destructor.
        curl().multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, t] : active) curl().multi_remove_handle(multi_, easy);
}

}  // namespace qv
