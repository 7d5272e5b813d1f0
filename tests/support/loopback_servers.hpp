#pragma once
// Servers on loopback ports the system picks, for tests and benchmarks of the
// HTTP client: a real HTTP server that records what it received, and a raw
// TCP server whose connections a handler plays by hand (silent, slow, huge,
// not HTTP at all).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace qv::testing {

// What the web server was sent, request by request.
struct ReceivedRequest {
    std::string method, target, user_agent, body;
};

class WebServer {
public:
    // `routes` adds the handlers; every request is recorded before it is handled.
    explicit WebServer(const std::function<void(httplib::Server&)>& routes) {
        server_.set_tcp_nodelay(true);
        // One request a connection: a kept-alive connection would hold one of the
        // server's few threads while clients queue behind it.
        server_.set_keep_alive_max_count(1);
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex_);
            received_.push_back({req.method, req.target, req.get_header_value("User-Agent"), req.body});
            return httplib::Server::HandlerResponse::Unhandled;
        });
        routes(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind the test web server");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~WebServer() {
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }
    int port() const { return port_; }
    std::vector<ReceivedRequest> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
};

// A TCP server that hands every connection to `handler` on a thread of its
// own. A handler must return soon once `stop` is set.
class RawServer {
public:
    using Handler = std::function<void(int fd, const std::atomic<bool>& stop)>;

    explicit RawServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 256) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot start the raw test server");
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { accept_loop(); });
    }
    ~RawServer() {
        stop_ = true;
        acceptor_.join();
        for (std::thread& t : connections_) t.join();
        ::close(listener_);
    }
    std::string url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }
    int accepted() const { return accepted_; }

    // Reads until the end of a request's headers, or until stopped.
    static bool read_request(int fd, const std::atomic<bool>& stop) {
        std::string seen;
        char buf[4096];
        while (!stop && seen.find("\r\n\r\n") == std::string::npos) {
            if (!readable(fd, 20)) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            seen.append(buf, static_cast<size_t>(n));
        }
        return !stop;
    }
    // Sends all of `bytes`; false once the client has gone.
    static bool send_all(int fd, const std::string& bytes) {
        for (size_t sent = 0; sent < bytes.size();) {
            ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    static bool readable(int fd, int timeout_ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, timeout_ms) > 0;
    }
    // Holds the connection open, answering nothing, until the client leaves or the server stops.
    static void silent(int fd, const std::atomic<bool>& stop) {
        char buf[4096];
        while (!stop)
            if (readable(fd, 20) && ::recv(fd, buf, sizeof buf, 0) <= 0) return;
    }

private:
    void accept_loop() {
        while (!stop_) {
            if (!readable(listener_, 20)) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            ++accepted_;
            connections_.emplace_back([this, fd] {
                handler_(fd, stop_);
                ::close(fd);
            });
        }
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::thread acceptor_;
    std::list<std::thread> connections_;  // only the acceptor adds, only the destructor joins
};

// A raw server in a child process of its own, so that its threads and memory
// cost nothing to the process under measurement.
class RawServerProcess {
public:
    explicit RawServerProcess(RawServer::Handler handler) {
        int ports[2];
        if (::pipe(ports) != 0) throw std::runtime_error("cannot make a pipe");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("cannot fork the server");
        if (pid_ == 0) {
            ::close(ports[0]);
            RawServer server(std::move(handler));
            std::string url = server.url("/x");
            (void)!::write(ports[1], url.data(), url.size());
            ::close(ports[1]);
            for (;;) ::pause();  // until the parent ends it
        }
        ::close(ports[1]);
        char buf[128];
        ssize_t n = ::read(ports[0], buf, sizeof buf);
        ::close(ports[0]);
        if (n <= 0) throw std::runtime_error("the server process did not start");
        url_.assign(buf, static_cast<size_t>(n));
    }
    ~RawServerProcess() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& url() const { return url_; }

private:
    pid_t pid_ = -1;
    std::string url_;
};

}  // namespace qv::testing
