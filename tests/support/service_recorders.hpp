#pragma once
// In-memory stand-ins for the outside services in front-end unit tests: HTTP
// whose replies the test hands in, and the URL opener and ads recording their
// calls. The real backends have tests of their own, and the end-to-end test
// runs the game against a real HTTP server.
#include <string>
#include <vector>

#include "engine/platform.hpp"

namespace qv::test {

class TestHttp : public Http {
public:
    struct Request {
        RequestId id;
        std::string method, url, body;
    };
    RequestId get(const std::string& url) override { return start("GET", url, ""); }
    RequestId post(const std::string& url, const std::string& body) override { return start("POST", url, body); }
    RequestId load_image(const std::string& url) override { return start("IMAGE", url, ""); }
    void poll(long, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) override {
        replies = std::move(replies_);
        images = std::move(images_);
        replies_.clear();
        images_.clear();
    }
    // Delivered before the next frame's phases.
    void reply(RequestId id, int status, std::string body) { replies_.push_back({id, status, std::move(body)}); }
    void picture(RequestId id, int status, int w, int h) {
        ImageReply r{id, status, {w, h, std::vector<std::uint32_t>(static_cast<size_t>(w * h), 0xFF00FF00)}};
        images_.push_back(std::move(r));
    }
    std::vector<Request> requests;

private:
    RequestId start(const char* method, const std::string& url, const std::string& body) {
        RequestId id = static_cast<RequestId>(requests.size()) + 1;
        requests.push_back({id, method, url, body});
        return id;
    }
    std::vector<HttpReply> replies_;
    std::vector<ImageReply> images_;
};

class TestUrls : public UrlOpener {
public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class TestAds : public Ads {
public:
    void preload(const std::string& event) override { calls.push_back("preload " + event); }
    void trigger(const std::string& event) override { calls.push_back("trigger " + event); }
    void disable(int slot) override { calls.push_back("disable " + std::to_string(slot)); }
    std::vector<std::string> calls;
};

}  // namespace qv::test
