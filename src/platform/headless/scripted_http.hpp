#pragma once
// HTTP for headless runs, answered by rules from the input file instead of a
// network. Lines of the input file (FRAME is the first frame the rule holds
// for; ADDRESS is the request's path and query, without scheme and host):
//   FRAME reply METHOD ADDRESS DELAY STATUS text BODY...
//   FRAME reply METHOD ADDRESS DELAY STATUS picture FILE.png
//   FRAME reply METHOD ADDRESS DELAY fail
// METHOD is GET, POST or IMAGE (a picture download). An ADDRESS ending in '*'
// matches every address that starts with what comes before the '*'. A
// request is answered DELAY frames (1 to 1000000) after the frame that made
// it: a GET or POST with STATUS (100 to 599) and the text BODY (the rest of
// the line, its words joined by single spaces; "\n" is a line break, "\\" a
// backslash; a "#" starts the line's comment), an IMAGE with STATUS and the
// pixels of a PNG file (at most 2048 x 2048), and any of them as a failure
// (status 0 and no body; for a picture, status -1). A request takes the rule that started last among
// those matching it by the frame it is made in, the later line on a tie; a
// request no rule matches is never answered. Requests made before frame 0
// count as made in frame 0.
#include <map>
#include <string>
#include <vector>

#include "engine/platform.hpp"

namespace qv {

class ScriptedHttp : public Http {
public:
    struct Rule {
        enum class Method { get, post, image } method = Method::get;
        std::string address;  // without the final '*' when `prefix`
        bool prefix = false;
        long delay = 1;
        bool fail = false;
        int status = 0;
        std::string body;     // text replies
        PictureData picture;  // picture replies
    };

    // `words` are the words after "FRAME reply"; errors throw
    // std::runtime_error, one line starting with `where`.
    static Rule parse_rule(const std::vector<std::string>& words, const std::string& where);
    void add_rule(long from_frame, Rule rule);

    RequestId get(const std::string& url) override { return request(Rule::Method::get, url); }
    RequestId post(const std::string& url, const std::string& /*body*/) override {
        return request(Rule::Method::post, url);
    }
    RequestId load_image(const std::string& url) override { return request(Rule::Method::image, url); }
    void poll(long frame, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) override;

    // The path and query of an address: "http://host:80/a/b?c" gives "/a/b?c".
    static std::string address_of(const std::string& url);

private:
    struct Timed {
        long from_frame;
        Rule rule;
    };
    struct Answer {
        RequestId id;
        size_t rule;  // index in rules_, which only grows
    };
    RequestId request(Rule::Method method, const std::string& url);

    std::vector<Timed> rules_;
    std::multimap<long, Answer> due_;  // by the frame that hands the answer over
    long frame_ = 0;                   // the frame being run: the last one polled
    RequestId next_id_ = 1;
};

}  // namespace qv
