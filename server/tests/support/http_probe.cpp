/*
 * Speaks HTTP/1.1 as raw bytes over one TCP connection to the loopback. What arrives gathers in
 * pending_, which outlives a call: receive cuts one reply off its front and leaves the rest for
 * the next, so replies sent back to back come out in order. Both receive and closed_within read
 * through read_some against a deadline. request wraps a single exchange in a connection of its
 * own.
 */
#include "http_probe.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace qv::server::test {

using Clock = std::chrono::steady_clock;

HttpProbe::HttpProbe(int port, const char* from) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    // The port is still picked by connect, as without the bind.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
    // A constructor that throws gets no destructor call, so both failure paths close the socket by
    // hand.
    if (::inet_pton(AF_INET, from, &source.sin_addr) != 1 ||
        ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
        ::close(fd_);
        throw std::runtime_error(std::string("cannot bind to ") + from);
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd_);
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
}

HttpProbe::~HttpProbe() { ::close(fd_); }

bool HttpProbe::send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed connection into an error instead of a SIGPIPE that would end the test run.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

namespace {

// Reads what is there within the time left; false on the connection's end.
bool read_some(int fd, std::string& into, Clock::time_point until, bool& timed_out) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) {
        timed_out = true;
        return true;
    }
    char buf[8192];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    // 0 is an orderly end; an error such as a reset counts as the end too.
    if (n <= 0) return false;
    into.append(buf, static_cast<size_t>(n));
    return true;
}

}  // namespace

Reply HttpProbe::receive(std::chrono::milliseconds wait) {
    Reply r;
    auto until = Clock::now() + wait;
    bool timed_out = false, open = true;
    size_t head_end;
    while ((head_end = pending_.find("\r\n\r\n")) == std::string::npos) {
        // Without a whole head the status stays 0, and the bytes read so far remain in pending_.
        if (!open || timed_out) return r;
        open = read_some(fd_, pending_, until, timed_out);
        if (!open) r.closed = true;
    }
    // Keeps the last header's line break, so every header line ends in one.
    r.headers = pending_.substr(0, head_end + 2);
    r.status = std::atoi(r.headers.c_str() + r.headers.find(' ') + 1);
    size_t length = 0;
    // Both spellings are 16 characters long, which is where the number starts. With neither, the
    // length is 0 and the body empty.
    for (const char* key : {"Content-Length: ", "content-length: "})
        if (auto at = r.headers.find(key); at != std::string::npos) length = std::stoul(r.headers.substr(at + 16));
    while (pending_.size() < head_end + 4 + length && open && !timed_out) {
        open = read_some(fd_, pending_, until, timed_out);
        if (!open) r.closed = true;
    }
    // A body cut short by the deadline or the connection's end is returned as far as it came.
    r.body = pending_.substr(head_end + 4, length);
    pending_.erase(0, head_end + 4 + length);
    if (!r.closed)
        r.closed =
            closed_within(std::chrono::milliseconds(0)) || r.headers.find("Connection: close") != std::string::npos;
    return r;
}

bool HttpProbe::closed_within(std::chrono::milliseconds wait) {
    auto until = Clock::now() + wait;
    while (true) {
        // Bytes that arrive while waiting stay in pending_ for the next receive.
        bool timed_out = false;
        if (!read_some(fd_, pending_, until, timed_out)) return true;
        if (timed_out) return false;
    }
}

Reply request(int port, const std::string& method, const std::string& target, const std::string& extra_headers,
              const std::string& body) {
    HttpProbe probe(port);
    std::string head = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra_headers;
    bool sized = extra_headers.find("Content-Length") != std::string::npos ||
                 extra_headers.find("Transfer-Encoding") != std::string::npos;
    if (method == "POST" && !sized) head += "Content-Length: 0\r\n";
    probe.send(head + "\r\n" + body);
    return probe.receive();
}

}  // namespace qv::server::test
