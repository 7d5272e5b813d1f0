#include "platform/web/fetch_http.hpp"

#include <emscripten.h>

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
    std::string bytes;  // the reply's body, copied in by the page before it is done
};

// The browser's fetch in same-origin mode: the page and the score server share
// one origin, and a redirect to any other (another port of the player's own
// machine, say) fails before anything is sent there, a POST's too. The reply's
// body is handed over through qv_fetch_body and qv_fetch_done; status 0: no reply.
// POSTs leave one at a time, in the order the game made them (a run's replay
// follows its score, which the server must hold first); GETs go at once.
EM_JS(void, js_fetch, (const char* method, const char* url, const char* body, int body_size, int timeout_ms,
                       int cap, void* pending), {
    const verb = UTF8ToString(method);
    const address = UTF8ToString(url);
    const payload = body_size > 0 ? HEAPU8.slice(body, body + body_size) : undefined;
    const send = () => {
        const controller = new AbortController();
        const timer = setTimeout(() => controller.abort(), timeout_ms);
        const init = {method: verb, mode: "same-origin", credentials: "same-origin",
                      redirect: "follow", cache: "no-store", signal: controller.signal};
        if (payload) init.body = payload;
        const done = (status) => { clearTimeout(timer); _qv_fetch_done(pending, status); };
        return fetch(address, init)
            .then((reply) => reply.arrayBuffer().then((data) => {
                const bytes = new Uint8Array(data);
                if (bytes.length > cap) return done(0);
                const at = _qv_fetch_body(pending, bytes.length);
                HEAPU8.set(bytes, at);
                done(reply.status);
            }))
            .catch(() => done(0));
    };
    if (verb === "POST") Module.qvPosts = (Module.qvPosts || Promise.resolve()).then(send);
    else send();
});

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
    auto* pending = new Pending{inbox_, id, image, {}};  // owned by the request until qv_fetch_done
    const std::size_t cap = image ? limits_.picture_cap : limits_.text_cap;
    js_fetch(method, url.c_str(), body.data(), static_cast<int>(body.size()), static_cast<int>(limits_.timeout_ms),
             static_cast<int>(cap), pending);
    return id;
}

void FetchHttp::poll(long, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) {
    for (HttpReply& r : inbox_->replies) replies.push_back(std::move(r));
    for (ImageReply& i : inbox_->images) images.push_back(std::move(i));
    inbox_->replies.clear();
    inbox_->images.clear();
}

}  // namespace qv

extern "C" {

// Room for a reply's body of `size` bytes, which the page copies in.
EMSCRIPTEN_KEEPALIVE char* qv_fetch_body(void* request, int size) {
    auto* p = static_cast<qv::Pending*>(request);
    p->bytes.assign(static_cast<std::size_t>(size), '\0');
    return p->bytes.data();
}

// The request is over: its reply goes to the inbox (a picture decoded first).
EMSCRIPTEN_KEEPALIVE void qv_fetch_done(void* request, int status) {
    std::unique_ptr<qv::Pending> p(static_cast<qv::Pending*>(request));
    qv::FetchHttp::Inbox& in = *p->inbox;
    if (!in.open) return;
    if (p->image) {
        qv::ImageReply r{p->id, -1, {}};
        std::string why;
        if (status >= 200 && status < 300)
            if (auto picture = qv::decode_picture(p->bytes, in.limits.picture_side, why)) {
                r.status = status;
                r.picture = std::move(*picture);
            }
        in.images.push_back(std::move(r));
    } else if (status == 0) {
        in.replies.push_back({p->id, 0, {}});
    } else {
        in.replies.push_back({p->id, status, std::move(p->bytes)});
    }
}

}  // extern "C"
