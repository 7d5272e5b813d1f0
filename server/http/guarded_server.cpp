#include "guarded_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cstring>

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

// One connection's bytes, read through a small buffer, with the request's
// byte budget and deadline enforced on every read and write. Over HTTPS the
// bytes go through the connection's TLS session (`tls`), on a socket made
// non-blocking so that every wait stays one of ours.
class LimitedStream : public httplib::Stream {
public:
    LimitedStream(int fd, const ConnectionLimits& limits, SSL* tls = nullptr) : fd_(fd), limits_(limits), tls_(tls) {}

    void begin_request() {
        budget_ = limits_.max_request_bytes;
        deadline_ = Clock::now() + limits_.request_deadline;
    }
    // Bytes already here: in the buffer, or decrypted and held by the TLS session.
    bool has_buffered() const { return pos_ < end_ || (tls_ && SSL_pending(tls_) > 0); }

    bool is_readable() const override { return has_buffered() || wait_ready(fd_, POLLIN, wait_time()); }
    bool is_writable() const override { return wait_ready(fd_, POLLOUT, wait_time()); }

    // A read that failed (budget spent, time up, connection gone) ends the
    // connection once the request's reply is out: what follows on it cannot
    // be trusted to start a request.
    bool failed() const { return failed_; }

    ssize_t read(char* ptr, size_t size) override {
        if (budget_ == 0) return fail();
        if (pos_ == end_) {
            ssize_t n = tls_ ? tls_receive() : plain_receive();
            if (n <= 0) return fail();
            pos_ = 0;
            end_ = static_cast<size_t>(n);
        }
        size_t n = std::min({size, end_ - pos_, budget_});
        std::memcpy(ptr, buffer_ + pos_, n);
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
    ssize_t plain_receive() {
        if (!wait_ready(fd_, POLLIN, wait_time())) return -1;
        ssize_t n;
        do n = ::recv(fd_, buffer_, sizeof buffer_, 0);
        while (n < 0 && errno == EINTR);
        return n;
    }

    // Waits for what the TLS session asked for; false on any other error.
    bool wait_for_tls(int error) const {
        if (error == SSL_ERROR_WANT_READ) return wait_ready(fd_, POLLIN, wait_time());
        if (error == SSL_ERROR_WANT_WRITE) return wait_ready(fd_, POLLOUT, wait_time());
        return false;
    }

    ssize_t tls_receive() {
        for (;;) {
            size_t n = 0;
            int r = SSL_read_ex(tls_, buffer_, sizeof buffer_, &n);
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

    ssize_t fail() {
        failed_ = true;
        return -1;
    }

    // One wait lasts the I/O timeout, and never past the request's deadline.
    milliseconds wait_time() const {
        auto left = std::chrono::duration_cast<milliseconds>(deadline_ - Clock::now());
        return std::min(limits_.io_timeout, left);
    }

    int fd_;
    const ConnectionLimits& limits_;
    SSL* tls_;
    size_t budget_ = 0;
    Clock::time_point deadline_{};
    char buffer_[4096];
    size_t pos_ = 0, end_ = 0;
    bool failed_ = false;
};

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits, std::shared_ptr<const TlsContext> tls)
    : limits_(limits), tls_(std::move(tls)) {
    // Only for the Keep-Alive header of the replies: the loop below enforces them.
    set_keep_alive_max_count(limits.keep_alive_max_requests);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.keep_alive_timeout).count());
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
    // Small replies leave at once instead of waiting for the client's ack:
    // without this a keep-alive client gets a few hundred replies a second.
    int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    // Over HTTPS the session is made first and its handshake counts as the
    // first request's time: a client that never finishes it is let go.
    std::unique_ptr<SSL, decltype(&SSL_free)> session(nullptr, SSL_free);
    if (tls_) {
        session.reset(SSL_new(tls_->get()));
        ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
        if (!session || SSL_set_fd(session.get(), sock) != 1) session.reset();
    }
    LimitedStream stream(sock, limits_, session.get());
    if (tls_) {
        stream.begin_request();
        if (!session || !stream.accept_tls()) {
            ::close(sock);
            return true;
        }
    }
    // The idle wait is cut into slices so that a stopping server lets go of
    // its idle connections at once.
    constexpr milliseconds slice{100};
    for (size_t served = 0; served < limits_.keep_alive_max_requests && !stopping_; ++served) {
        if (!stream.has_buffered()) {
            bool ready = false;
            for (milliseconds waited{0}; !ready && waited < limits_.keep_alive_timeout && !stopping_;
                 waited += slice)
                ready = wait_ready(sock, POLLIN, std::min(slice, limits_.keep_alive_timeout - waited));
            if (!ready) break;
        }
        stream.begin_request();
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
