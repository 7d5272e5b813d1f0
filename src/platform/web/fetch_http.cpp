#include "platform/web/fetch_http.hpp"

#include <emscripten/fetch.h>

#include <cstring>
#include <string_view>

#include "platform/common/picture_decode.hpp"

namespace qv {

struct FetchHttp::Inbox {
    FetchLimits limits;
    bool open = true;  // false once the FetchHttp is gone
    std::vector<HttpReply> replies;
    std::vector<ImageReply> images;
};

namespace {

// One request in flight. It holds the inbox, so a reply that comes after the
// FetchHttp is gone still finds somewhere to be dropped.
struct Pending {
    std::shared_ptr<FetchHttp::Inbox> inbox;
    RequestId id;
    bool image;
    std::string body;  // the fetch reads the POST body from here while it runs
};

void finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Pending> p(static_cast<Pending*>(fetch->userData));
    FetchHttp::Inbox& in = *p->inbox;
    // A status of 0 is the browser saying no reply came.
    const int status = fetch->status;
    std::string_view bytes(fetch->data ? fetch->data : "", static_cast<std::size_t>(fetch->numBytes));
    if (in.open && p->image) {
        ImageReply r{p->id, -1, {}};
        std::string why;
        if (status >= 200 && status < 300 && bytes.size() <= in.limits.picture_cap)
            if (auto picture = decode_picture(bytes, in.limits.picture_side, why)) {
                r.status = status;
                r.picture = std::move(*picture);
            }
        in.images.push_back(std::move(r));
    } else if (in.open) {
        if (status == 0 || bytes.size() > in.limits.text_cap)
            in.replies.push_back({p->id, 0, {}});
        else
            in.replies.push_back({p->id, status, std::string(bytes)});
    }
    emscripten_fetch_close(fetch);
}

}  // namespace

FetchHttp::FetchHttp(FetchLimits limits) : limits_(limits), inbox_(std::make_shared<Inbox>()) {
    inbox_->limits = limits;
}

FetchHttp::~FetchHttp() { inbox_->open = false; }

RequestId FetchHttp::get(const std::string& url) { return start("GET", url, {}, false); }

RequestId FetchHttp::post(const std::string& url, const std::string& body) { return start("POST", url, body, false); }

RequestId FetchHttp::load_image(const std::string& url) { return start("GET", url, {}, true); }

RequestId FetchHttp::start(const char* method, const std::string& url, const std::string& body, bool image) {
    RequestId id = next_id_++;
    auto pending = std::make_unique<Pending>(Pending{inbox_, id, image, body});
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = limits_.timeout_ms;
    attr.onsuccess = finished;
    attr.onerror = finished;
    if (!pending->body.empty()) {
        attr.requestData = pending->body.data();
        attr.requestDataSize = pending->body.size();
    }
    attr.userData = pending.get();
    if (emscripten_fetch(&attr, url.c_str())) {
        pending.release();  // the callback owns it now
    } else if (image) {
        inbox_->images.push_back({id, -1, {}});
    } else {
        inbox_->replies.push_back({id, 0, {}});
    }
    return id;
}

void FetchHttp::poll(long, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) {
    for (HttpReply& r : inbox_->replies) replies.push_back(std::move(r));
    for (ImageReply& i : inbox_->images) images.push_back(std::move(i));
    inbox_->replies.clear();
    inbox_->images.clear();
}

}  // namespace qv
