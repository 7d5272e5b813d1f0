#pragma once
// A TCP socket bound and listening but not yet served. From the moment it is
// made the system takes connections on it and keeps them, with whatever the
// clients send, in its queue until a listener serves it; so a server is known
// by its port, and can be sent requests, before it is ready to answer them.
#include <string>

namespace qv::server {

class ListeningSocket {
public:
    // Binds `address` (a name or a number) at `port`, 0 letting the system
    // pick, and listens with the system's full queue. Throws
    // std::runtime_error when the address cannot be resolved or bound.
    ListeningSocket(const std::string& address, int port);
    // Closes the socket if it was not handed on: the connections it queued are refused.
    ~ListeningSocket();
    ListeningSocket(ListeningSocket&& other) noexcept;
    ListeningSocket& operator=(ListeningSocket&& other) noexcept;
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    int port() const { return port_; }
    bool ipv6() const { return ipv6_; }
    // Hands the descriptor on to its new owner; -1 when it already was.
    int release();

private:
    int fd_ = -1;
    int port_ = 0;
    bool ipv6_ = false;
};

}  // namespace qv::server
