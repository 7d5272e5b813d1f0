#include "guarded_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace qv::server {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Set by a handler on the thread that serves the connection, read by that
// thread's connection loop once the reply is out.
thread_local bool close_requested = false;

// Waits until the socket is ready or the time is up; false when it is up.
bool wait_ready(int fd, short events, milliseconds timeout) {
    pollfd p{fd, events, 0};
    int ms = static_cast<int>(std::max<milliseconds::rep>(0, timeout.count()));
    int r;
    do r = ::poll(&p, 1, ms);
    while (r < 0 && errno == EINTR);
    return r > 0;
}

void address_of(const sockaddr_storage& a, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (a.ss_family == AF_INET) {
        auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// cpp-httplib's own caps on the request line and on one header line.
constexpr size_t max_request_line = CPPHTTPLIB_REQUEST_URI_MAX_LENGTH;
constexpr size_t max_header_line = CPPHTTPLIB_HEADER_MAX_LENGTH;

enum class Head { complete, line_too_long, fields_too_large, broken };

// A reply after which the connection closes.
std::string closing_reply(const std::string& status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Type: text/plain; charset=utf-8\r\n" + extra +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The whole reply to a head past the caps; the connection closes after it.
std::string refusal(Head h) {
    return h == Head::line_too_long ? closing_reply("414 URI Too Long", "address too long\n")
                                    : closing_reply("431 Request Header Fields Too Large", "headers too large\n");
}

std::string peer_address(int fd) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    std::string ip;
    int port = 0;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) address_of(a, ip, port);
    return ip;
}

// Refuses a connection past its address's cap without waiting on it: what
// the client has sent so far is read and dropped (closing with it unread
// would reset the connection and could lose the reply), the reply goes into
// the empty send buffer, and the connection closes. Over HTTPS there is no
// session to answer in, so it only closes.
void refuse_connection(int fd, bool plain) {
    char sink[4096];
    for (int reads = 0; reads < 16 && ::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0; ++reads) {
    }
    if (plain) {
        static const std::string reply =
            closing_reply("503 Service Unavailable", "too many connections from this address\n", "Retry-After: 1\r\n");
        (void)!::send(fd, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
    }
    ::close(fd);
}

// Closes after a refusal: the client may still be sending the rest of its
// request, and closing with those bytes unread would reset the connection
// and lose the reply. So the sending side is shut, and what still comes is
// read and dropped for a moment (a bounded amount, for a bounded time).
void close_after_refusal(int fd, milliseconds wait) {
    ::shutdown(fd, SHUT_WR);
    char sink[4096];
    const auto until = Clock::now() + wait;
    for (size_t drained = 0; drained < (size_t{1} << 20);) {
        auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
        if (left.count() <= 0 || !wait_ready(fd, POLLIN, left)) break;
        ssize_t n = ::recv(fd, sink, sizeof sink, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        drained += static_cast<size_t>(n);
    }
}

// One connection's bytes, read through a buffer, with the request's
// byte budget and deadline enforced on every read and write. Over HTTPS the
// bytes go through the connection's TLS session (`tls`), on a socket made
// non-blocking so that every wait stays one of ours.
class LimitedStream : public httplib::Stream {
public:
    LimitedStream(int fd, const ConnectionLimits& limits, SSL* tls = nullptr) : fd_(fd), limits_(limits), tls_(tls) {}

    // A request begins; its head must be complete by `head_by`.
    void begin_request(Clock::time_point head_by) {
        budget_ = limits_.max_request_bytes;
        deadline_ = Clock::now() + limits_.request_deadline;
        head_by_ = std::min(head_by, deadline_);
        reading_head_ = true;
    }
    // Bytes already here: in the buffer, or decrypted and held by the TLS session.
    bool has_buffered() const { return pos_ < buffer_.size() || (tls_ && SSL_pending(tls_) > 0); }

    // Reads the request's head (its line and headers, to the blank line) into
    // the buffer before cpp-httplib parses it, so that a head past the caps
    // gets its status: cpp-httplib alone answers nothing to a line longer
    // than the budget, and 400 to a header line past its own cap. The head
    // has until its own deadline, the rest of the request until the request's.
    Head read_head() {
        Head h = scan_head();
        reading_head_ = false;
        return h;
    }

    bool is_readable() const override { return has_buffered() || wait_ready(fd_, POLLIN, wait_time()); }
    bool is_writable() const override { return wait_ready(fd_, POLLOUT, wait_time()); }

    // A read that failed (budget spent, time up, connection gone) ends the
    // connection once the request's reply is out: what follows on it cannot
    // be trusted to start a request.
    bool failed() const { return failed_; }

    ssize_t read(char* ptr, size_t size) override {
        if (budget_ == 0) return fail();
        if (!has_buffered() && !fill()) return fail();
        size_t n = std::min({size, buffer_.size() - pos_, budget_});
        std::memcpy(ptr, buffer_.data() + pos_, n);
        pos_ += n;
        budget_ -= n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (tls_) return tls_send(ptr, size);
        size_t sent = 0;
        while (sent < size) {
            if (!wait_ready(fd_, POLLOUT, wait_time())) return fail();
            ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return fail();
            sent += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0) address_of(a, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0) address_of(a, ip, port);
    }
    socket_t socket() const override { return fd_; }

    // The TLS handshake, within the request deadline begun before it.
    bool accept_tls() {
        for (;;) {
            int r = SSL_accept(tls_);
            if (r == 1) return true;
            if (!wait_for_tls(SSL_get_error(tls_, r))) return false;
        }
    }

private:
    // Offsets from pos_, which a fill moves.
    Head scan_head() {
        bool first_line = true;
        size_t line_start = 0;
        for (size_t at = 0;; ++at) {
            if (at >= budget_) return first_line ? Head::line_too_long : Head::fields_too_large;
            if (pos_ + at == buffer_.size() && !fill()) return Head::broken;
            const size_t line = at - line_start;  // so far, its '\r' included
            if (line > (first_line ? max_request_line : max_header_line))
                return first_line ? Head::line_too_long : Head::fields_too_large;
            if (buffer_[pos_ + at] != '\n') continue;
            if (!first_line && line <= 1) return Head::complete;  // the blank line
            first_line = false;
            line_start = at + 1;
        }
    }

    ssize_t fail() {
        failed_ = true;
        return -1;
    }

    ssize_t plain_receive(char* into, size_t size) {
        if (!wait_ready(fd_, POLLIN, wait_time())) return -1;
        ssize_t n;
        do n = ::recv(fd_, into, size, 0);
        while (n < 0 && errno == EINTR);
        return n;
    }

    // Waits for what the TLS session asked for; false on any other error.
    bool wait_for_tls(int error) const {
        if (error == SSL_ERROR_WANT_READ) return wait_ready(fd_, POLLIN, wait_time());
        if (error == SSL_ERROR_WANT_WRITE) return wait_ready(fd_, POLLOUT, wait_time());
        return false;
    }

    ssize_t tls_receive(char* into, size_t size) {
        for (;;) {
            size_t n = 0;
            int r = SSL_read_ex(tls_, into, size, &n);
            if (r == 1) return static_cast<ssize_t>(n);
            if (!wait_for_tls(SSL_get_error(tls_, r))) return -1;
        }
    }

    ssize_t tls_send(const char* ptr, size_t size) {
        size_t sent = 0;
        while (sent < size) {
            size_t n = 0;
            int r = SSL_write_ex(tls_, ptr + sent, size - sent, &n);
            if (r == 1) {
                sent += n;
                continue;
            }
            if (!wait_for_tls(SSL_get_error(tls_, r))) return fail();
        }
        return static_cast<ssize_t>(size);
    }

    // Appends what the client sends next to the buffer, dropping what was read.
    bool fill() {
        char chunk[4096];
        ssize_t n = tls_ ? tls_receive(chunk, sizeof chunk) : plain_receive(chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer_.erase(0, pos_);
        pos_ = 0;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    // One wait lasts the I/O timeout, and never past the head's or the request's deadline.
    milliseconds wait_time() const {
        auto left = std::chrono::duration_cast<milliseconds>((reading_head_ ? head_by_ : deadline_) - Clock::now());
        return std::min(limits_.io_timeout, left);
    }

    int fd_;
    const ConnectionLimits& limits_;
    SSL* tls_;
    size_t budget_ = 0;
    Clock::time_point deadline_{};
    Clock::time_point head_by_{};
    bool reading_head_ = false;
    std::string buffer_;  // received, from pos_ on not yet read
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits, std::shared_ptr<const TlsContext> tls)
    : limits_(limits), tls_(std::move(tls)), connections_(limits.connections_per_address) {
    // Only for the Keep-Alive header of the replies: the loop below enforces them.
    set_keep_alive_max_count(limits.keep_alive_max_requests);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.keep_alive_timeout).count());
    set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        listening_ = sock;
    });
}

void GuardedServer::widen_backlog() {
    if (listening_ != INVALID_SOCKET) ::listen(listening_, SOMAXCONN);
}

void GuardedServer::close_after_reply(httplib::Response& res) {
    res.set_header("Connection", "close");
    close_requested = true;
}

void GuardedServer::stop_serving() {
    stopping_ = true;
    stop();
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    const Clock::time_point taken_up = Clock::now();
    // Counted from the TCP peer, before a byte is read: an address past its
    // cap costs this worker only the refusal.
    AddressConnections::Place place = connections_.take(peer_address(sock));
    if (!place) {
        refuse_connection(sock, !tls_);
        return true;
    }
    // Small replies leave at once instead of waiting for the client's ack:
    // without this a keep-alive client gets a few hundred replies a second.
    int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    // Over HTTPS the session is made first and its handshake counts as the
    // first request's head time: a client that never finishes it is let go.
    Clock::time_point head_by = taken_up + limits_.header_timeout;
    std::unique_ptr<SSL, decltype(&SSL_free)> session(nullptr, SSL_free);
    if (tls_) {
        session.reset(SSL_new(tls_->get()));
        ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
        if (!session || SSL_set_fd(session.get(), sock) != 1) session.reset();
    }
    LimitedStream stream(sock, limits_, session.get());
    if (tls_) {
        stream.begin_request(head_by);
        if (!session || !stream.accept_tls()) {
            ::close(sock);
            return true;
        }
    }
    // The idle wait is cut into slices so that a stopping server lets go of
    // its idle connections at once. The first request's wait is part of its
    // head time; a later one's head time starts with its first byte.
    constexpr milliseconds slice{100};
    for (size_t served = 0; served < limits_.keep_alive_max_requests && !stopping_; ++served) {
        if (!stream.has_buffered()) {
            const milliseconds idle = served > 0
                                          ? limits_.keep_alive_timeout
                                          : std::min(limits_.keep_alive_timeout,
                                                     std::chrono::duration_cast<milliseconds>(head_by - Clock::now()));
            bool ready = false;
            for (milliseconds waited{0}; !ready && waited < idle && !stopping_; waited += slice)
                ready = wait_ready(sock, POLLIN, std::min(slice, idle - waited));
            if (!ready) break;
        }
        if (served > 0) head_by = Clock::now() + limits_.header_timeout;
        stream.begin_request(head_by);
        if (Head head = stream.read_head(); head != Head::complete) {
            const std::string reply = head == Head::broken ? std::string() : refusal(head);
            if (!reply.empty() && stream.write(reply.data(), reply.size()) > 0) {
                if (session) SSL_shutdown(session.get());
                close_after_refusal(sock, std::min(limits_.io_timeout, milliseconds(1000)));
            }
            break;
        }
        close_requested = false;
        bool last = served + 1 == limits_.keep_alive_max_requests;
        bool closed = false;
        bool ok = process_request(stream, last, closed, [](httplib::Request&) {});
        if (!ok || closed || close_requested || stream.failed()) break;
    }
    if (session) SSL_shutdown(session.get());  // the closing alert, sent once without waiting
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

}  // namespace qv::server
