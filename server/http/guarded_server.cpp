#include "guarded_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
// byte budget and deadline enforced on every read and write.
class LimitedStream : public httplib::Stream {
public:
    LimitedStream(int fd, const ConnectionLimits& limits) : fd_(fd), limits_(limits) {}

    void begin_request() {
        budget_ = limits_.max_request_bytes;
        deadline_ = Clock::now() + limits_.request_deadline;
    }
    bool has_buffered() const { return pos_ < end_; }

    bool is_readable() const override { return has_buffered() || wait_ready(fd_, POLLIN, wait_time()); }
    bool is_writable() const override { return wait_ready(fd_, POLLOUT, wait_time()); }

    // A read that failed (budget spent, time up, connection gone) ends the
    // connection once the request's reply is out: what follows on it cannot
    // be trusted to start a request.
    bool failed() const { return failed_; }

    ssize_t read(char* ptr, size_t size) override {
        if (budget_ == 0) return fail();
        if (!has_buffered()) {
            if (!wait_ready(fd_, POLLIN, wait_time())) return fail();
            ssize_t n;
            do n = ::recv(fd_, buffer_, sizeof buffer_, 0);
            while (n < 0 && errno == EINTR);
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

private:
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
    size_t budget_ = 0;
    Clock::time_point deadline_{};
    char buffer_[4096];
    size_t pos_ = 0, end_ = 0;
    bool failed_ = false;
};

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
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

    LimitedStream stream(sock, limits_);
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
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

}  // namespace qv::server
