/*
 * Turns an address and a port into a listening descriptor, then reads back the port and family the
 * system gave it. The descriptor has one owner at a time: moves and release() leave -1 behind, and
 * the destructor and move assignment close only what is still held.
 */
#include "listening_socket.hpp"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace qv::server {

ListeningSocket::ListeningSocket(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("cannot resolve " + address);
    // Frees the address list on every way out, the throws below included.
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> held(found, freeaddrinfo);
    const std::string failed = "cannot listen on " + address + " port " + std::to_string(port);
    // Only the first address found is tried.
    fd_ = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    if (fd_ < 0) throw std::runtime_error(failed);
    const int on = 1;
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // Its port reusable at once after a restart, and the system's full queue:
    // a crowd arriving at once is not dropped and retried.
    if (setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(fd_, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd_, SOMAXCONN) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        ::close(fd_);
        // A constructor that throws never gets its destructor run, so the descriptor is closed by
        // hand first.
        throw std::runtime_error(failed);
    }
    // Read from the bound socket, since a requested port of 0 is known only now. The port is in
    // network byte order: 8080 lies in memory as 1F 90.
    ipv6_ = bound.ss_family == AF_INET6;
    port_ = ntohs(ipv6_ ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                        : reinterpret_cast<const sockaddr_in&>(bound).sin_port);
}

ListeningSocket::~ListeningSocket() {
    if (fd_ >= 0) ::close(fd_);
}

ListeningSocket::ListeningSocket(ListeningSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(other.port_), ipv6_(other.ipv6_) {}

ListeningSocket& ListeningSocket::operator=(ListeningSocket&& other) noexcept {
    // Without this test, assigning a socket to itself would close its descriptor.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        port_ = other.port_;
        ipv6_ = other.ipv6_;
    }
    return *this;
}

int ListeningSocket::release() { return std::exchange(fd_, -1); }

}  // namespace qv::server
