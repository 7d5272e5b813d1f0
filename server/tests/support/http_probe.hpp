#pragma once
// A plain HTTP client over a real loopback socket that sends exactly the bytes
// it is given, so tests can send what no well-behaved client library would:
// odd targets, floods of headers, bodies where none belong, trickles.
#include <chrono>
#include <string>

namespace qv::server::test {

struct Reply {
    int status = 0;  // 0: no reply came
    std::string headers;
    std::string body;
    bool closed = false;  // the server closed the connection after the reply
};

class HttpProbe {
public:
    // From `from`, a loopback address of the client's (127.0.0.2 is another
    // client than 127.0.0.1, as Linux routes all of 127/8 to the loopback).
    explicit HttpProbe(int port, const char* from = "127.0.0.1");
    ~HttpProbe();
    HttpProbe(const HttpProbe&) = delete;
    HttpProbe& operator=(const HttpProbe&) = delete;

    // False once the server has closed the connection.
    bool send(const std::string& bytes);
    // Reads one reply, waiting at most `wait`.
    Reply receive(std::chrono::milliseconds wait = std::chrono::seconds(10));
    // Whether the server closed the connection within `wait` (nothing else came).
    bool closed_within(std::chrono::milliseconds wait);

private:
    int fd_ = -1;
    std::string pending_;
};

// One request on a connection of its own, as the game sends it: a POST with
// no length of its own gets "Content-Length: 0", as the game's HTTP client
// sends an empty body. Each extra header ends in "\r\n".
Reply request(int port, const std::string& method, const std::string& target, const std::string& extra_headers = "",
              const std::string& body = "");

}  // namespace qv::server::test
