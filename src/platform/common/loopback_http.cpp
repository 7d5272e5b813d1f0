/*
 * Runs HTTP requests one after another on a worker thread, each over its own non-blocking
 * connection to this machine. queue() passes a request to run() under mutex_; answer() writes its
 * text and exchange() sends it and collects the reply, asking parse_http_reply when it is whole.
 * The result waits in finished_ until poll() hands it to the game's thread. The worker can sleep
 * on wake_ or on a socket, so stopping needs both the flag and the pipe.
 */
#include "platform/common/loopback_http.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/common/download_limits.hpp"
#include "platform/common/http_reply_parse.hpp"
#include "platform/common/picture_decode.hpp"
#include "platform/common/web_address.hpp"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;

// The port and the path of http://127.0.0.1:PORT/PATH, or nothing.
std::optional<std::pair<int, std::string>> loopback_target(const std::string& url) {
    std::optional<WebOrigin> origin = web_origin(url);
    if (!web_address(url) || !origin || origin->scheme != "http" || origin->host != "127.0.0.1") return std::nullopt;
    // The search starts behind the "//", so the first slash found begins the path, and the query
    // stays with it.
    std::size_t path = url.find('/', url.find("//") + 2);
    return std::pair{origin->port, path == std::string::npos ? std::string("/") : url.substr(path)};
}

// Owns one descriptor and closes it on every way out of exchange(). Copies are forbidden because
// two owners would close it twice.
class Socket {
public:
    // Non-blocking, so that no call hangs in the kernel: each wait goes through wait_for(), which
    // knows the deadline and the stop pipe.
    Socket() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Waits for the socket to be ready for `events` until the deadline, or for the stop pipe.
bool wait_for(int fd, short events, int stop_fd, Clock::time_point deadline) {
    for (;;) {
        // The time left is worked out anew on each turn, so interrupting signals cannot stretch
        // the deadline. Less than a millisecond counts as none.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fds[2] = {{fd, events, 0}, {stop_fd, POLLIN, 0}};
        int n = ::poll(fds, 2, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        // The stop pipe wins even when the socket is ready. An error or hang-up on the socket
        // counts as ready, and the caller's next socket call reports it.
        if (n <= 0 || fds[1].revents) return false;
        return true;
    }
}

// One request on a connection of its own: its status and body, or nothing when no whole reply came.
std::optional<ParsedReply> exchange(int port, const std::string& request, std::size_t cap, int stop_fd) {
    // One deadline is shared by the waits for connecting, sending and receiving; it does not start
    // again for each.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(transfer_timeout_ms);
    Socket s;
    if (s.fd() < 0) return std::nullopt;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s.fd(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        // A non-blocking connect usually goes on in the background. The socket turns writable when
        // the attempt is over, failed or not, and SO_ERROR then tells which.
        if (errno != EINPROGRESS || !wait_for(s.fd(), POLLOUT, stop_fd, deadline)) return std::nullopt;
        int error = 0;
        socklen_t len = sizeof error;
        if (getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) return std::nullopt;
    }
    for (std::size_t sent = 0; sent < request.size();) {
        // Without MSG_NOSIGNAL, sending to a connection the server has closed would raise SIGPIPE,
        // which by default ends the process.
        ssize_t n = send(s.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!wait_for(s.fd(), POLLOUT, stop_fd, deadline)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    std::string received;
    // A long reply is parsed again only each time it has doubled.
    constexpr std::size_t small_reply = 64 * 1024;
    std::size_t parsed_at = 0;
    char block[16 * 1024];
    ParsedReply reply;
    for (;;) {
        ssize_t n = recv(s.fd(), block, sizeof block, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!wait_for(s.fd(), POLLIN, stop_fd, deadline)) return std::nullopt;
            continue;
        }
        if (n < 0) return std::nullopt;
        const bool ended = n == 0;
        received.append(block, static_cast<std::size_t>(n));
        // After a parse at 60 KiB the next comes at 120 KiB. A reply that became whole in between
        // is noticed at the connection's end, which is always parsed and which "Connection: close"
        // asks for.
        if (!ended && received.size() > small_reply && received.size() < 2 * parsed_at) continue;
        parsed_at = received.size();
        switch (parse_http_reply(received, ended, cap, reply)) {
            case ReplyProgress::complete: return reply;
            case ReplyProgress::bad: return std::nullopt;
            case ReplyProgress::incomplete:
                if (ended) return std::nullopt;
                break;
        }
    }
}

}  // namespace

LoopbackHttp::LoopbackHttp(const std::string& version) : user_agent_("Quorvex/" + version) {
    // The pipe must exist before the worker starts, since its waits poll it. If this throws, there
    // is no thread to join yet.
    if (pipe2(stop_pipe_, O_CLOEXEC) != 0) throw std::runtime_error("cannot start the loopback requests");
    worker_ = std::thread([this] { run(); });
}

LoopbackHttp::~LoopbackHttp() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing the flag and falling asleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The notification ends a wait for requests, the byte in the pipe a wait on a socket. The byte
    // is never read, so later waits end at once too.
    wake_.notify_one();
    (void)!write(stop_pipe_[1], "x", 1);
    // The worker may poll the pipe until it has returned, so the ends are closed only after the
    // join.
    worker_.join();
    close(stop_pipe_[0]);
    close(stop_pipe_[1]);
}

RequestId LoopbackHttp::queue(Kind kind, const std::string& url, const std::string& body) {
    // next_id_ is raised outside the lock, so requests must be queued from one thread only.
    RequestId id = next_id_++;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back({id, kind, url, body});
    }
    wake_.notify_one();
    return id;
}

void LoopbackHttp::poll(long /*frame*/, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) {
    finished_.hand_over(replies, images);
}

void LoopbackHttp::run() {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
            // Stopping is tested before the queue, so requests still waiting are dropped unsent.
            if (stopping_) return;
            r = std::move(queued_.front());
            queued_.pop_front();
        }
        // The lock is not held here, so the game can queue more requests while this one is on the
        // network.
        FinishedRequest reply = answer(r);
        {
            std::lock_guard lock(mutex_);
            // A request cut short by the stop pipe looks like a failed one, so its reply is
            // dropped here.
            if (stopping_) return;
        }
        finished_.add(std::move(reply));
    }
}

FinishedRequest LoopbackHttp::answer(const Request& r) const {
    const bool image = r.kind == Kind::image;
    // The reply for every failure below: status -1 for a picture, 0 for text.
    FinishedRequest failed = image ? FinishedRequest(ImageReply{r.id, -1, {}}) : HttpReply{r.id, 0, {}};
    std::optional<std::pair<int, std::string>> target = loopback_target(r.url);
    if (!target) return failed;
    const auto& [port, path] = *target;
    std::string request = (r.kind == Kind::post ? "POST " : "GET ") + path +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nUser-Agent: " + user_agent_ +
                          "\r\nAccept: */*\r\nConnection: close\r\n";
    // An empty body still announces a Content-Length of 0, which tells the server that nothing
    // follows.
    if (r.kind == Kind::post)
        request +=
            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(r.body.size()) +
            "\r\n\r\n" + r.body;
    else
        request += "\r\n";
    std::optional<ParsedReply> got = exchange(port, request, image ? picture_file_cap : reply_text_cap, stop_pipe_[0]);
    if (!got) return failed;
    // A redirect is followed nowhere: the bundled server gives none.
    if (got->status >= 300 && got->status <= 399) return failed;
    // Text replies keep an error status and its body: a 404 reaches the game as 404, not as a
    // failed request.
    if (!image) return HttpReply{r.id, got->status, std::move(got->body)};
    // An error page is no picture, whatever its body holds.
    if (got->status < 200 || got->status > 299) return failed;
    std::string why;
    std::optional<PictureData> picture = decode_picture(got->body, picture_side_cap, why);
    if (!picture) return failed;
    return ImageReply{r.id, got->status, std::move(*picture)};
}

}  // namespace qv
