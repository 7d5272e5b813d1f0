/*
 * Answers requests from rules. parse_rule turns the words of a rule line into a Rule and reads a
 * picture file right then, so a bad line throws before the rule exists. add_rule stores the rule,
 * request picks one and queues an answer under the frame it is due, and poll hands over what has
 * come due. Delays count from the last frame given to poll, so the frame numbers passed to it
 * should rise.
 */
#include "platform/headless/scripted_http.hpp"

#include <stdexcept>

#include "base/safe_file.hpp"
#include "engine/quoted_value.hpp"
#include "platform/common/download_limits.hpp"
#include "platform/common/picture_decode.hpp"

namespace qv {
namespace {

// A whole number in [lo, hi]; its digits are checked before it is converted,
// so no word can overflow the conversion.
long whole_number(const std::string& word, long lo, long hi, const std::string& what, const std::string& where) {
    // At most nine digits, so the largest value, 999999999, fits even a 32-bit long. A sign is not
    // a digit, so "-5" and "+5" are refused here.
    bool digits = !word.empty() && word.size() <= 9 && word.find_first_not_of("0123456789") == std::string::npos;
    long v = digits ? std::stol(word) : -1;
    if (!digits || v < lo || v > hi)
        throw std::runtime_error(where + ": " + what + " must be a whole number from " + std::to_string(lo) + " to " +
                                 std::to_string(hi) + ", not " + word);
    return v;
}

std::string unescape(const std::string& text, const std::string& where) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end gives '\0' here and so ends in the throw below.
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == 'n')
            out += '\n';
        else if (next == '\\')
            out += '\\';
        else
            throw std::runtime_error(where + ": a backslash in a reply text must be \\n or \\\\");
        // Together with the loop's own step this passes both characters of the pair. A doubled
        // backslash followed by n therefore gives one backslash and the letter n, not a line
        // break.
        ++i;
    }
    return out;
}

PictureData read_picture(const std::string& file, const std::string& where) {
    // The one safe reader: a FIFO or a device is refused, never waited on.
    FileContents contents = read_file_capped(file, picture_file_cap);
    if (contents.status != ReadStatus::ok)
        throw std::runtime_error(
            where + ": cannot read the picture " + file + ": " +
            (contents.status == ReadStatus::missing ? "no such file" : "not a regular file of at most 8 MiB"));
    const std::string& bytes = contents.bytes;
    // A file shorter than eight bytes gives a shorter substr and fails this comparison too.
    if (bytes.substr(0, 8) != std::string("\x89PNG\r\n\x1a\n", 8))
        throw std::runtime_error(where + ": " + file + " is not a PNG file");
    std::string why;
    std::optional<PictureData> picture = decode_picture(bytes, picture_side_cap, why);  // as for a real download
    if (!picture) throw std::runtime_error(where + ": " + file + ": " + why);
    return std::move(*picture);
}

}  // namespace

ScriptedHttp::Rule ScriptedHttp::parse_rule(const std::vector<std::string>& words, const std::string& where) {
    if (words.size() < 4)
        throw std::runtime_error(where +
                                 ": expected reply METHOD ADDRESS DELAY STATUS text|picture ... or reply "
                                 "METHOD ADDRESS DELAY fail");
    Rule rule;
    const std::string& method = words[0];
    if (method == "GET")
        rule.method = Rule::Method::get;
    else if (method == "POST")
        rule.method = Rule::Method::post;
    else if (method == "IMAGE")
        rule.method = Rule::Method::image;
    else
        throw std::runtime_error(where + ": the method must be GET, POST or IMAGE, not " + quoted_value(method));
    rule.address = words[1];
    if (rule.address.empty() || rule.address[0] != '/')
        throw std::runtime_error(where + ": the address must start with /, not " + quoted_value(rule.address));
    if (rule.address.back() == '*') {
        rule.prefix = true;
        rule.address.pop_back();
    }
    // With a delay of at least 1, no answer falls due in the frame that made its request.
    rule.delay = whole_number(words[2], 1, 1000000, "the delay", where);
    if (words[3] == "fail") {
        if (words.size() != 4) throw std::runtime_error(where + ": nothing may follow fail");
        rule.fail = true;
        return rule;
    }
    rule.status = static_cast<int>(whole_number(words[3], 100, 599, "the status", where));
    if (words.size() < 5) throw std::runtime_error(where + ": expected text or picture after the status");
    const std::string& kind = words[4];
    if (kind == "text") {
        if (rule.method == Rule::Method::image)
            throw std::runtime_error(where + ": an IMAGE request is answered with a picture or fail");
        std::string text;
        // With no word after "text" the body is empty, which is allowed.
        for (size_t i = 5; i < words.size(); ++i) text += (i > 5 ? " " : "") + words[i];
        rule.body = unescape(text, where);
    } else if (kind == "picture") {
        if (words.size() != 6) throw std::runtime_error(where + ": expected one PNG file after picture");
        if (rule.method != Rule::Method::image)
            throw std::runtime_error(where + ": only IMAGE requests are answered with a picture");
        rule.picture = read_picture(words[5], where);
    } else {
        throw std::runtime_error(where + ": the reply must be text, picture or fail, not " + quoted_value(kind));
    }
    return rule;
}

void ScriptedHttp::add_rule(long from_frame, Rule rule) { rules_.push_back({from_frame, std::move(rule)}); }

std::string ScriptedHttp::address_of(const std::string& url) {
    size_t start = 0;
    if (size_t scheme = url.find("://"); scheme != std::string::npos) {
        start = url.find_first_of("/?#", scheme + 3);
        if (start == std::string::npos) return "/";
    }
    std::string address = url.substr(start);
    // An address without a scheme is taken whole: "a/b" becomes "/a/b", and an empty one becomes
    // "/".
    if (address.empty() || address[0] != '/') address.insert(0, "/");
    return address;
}

RequestId ScriptedHttp::request(Rule::Method method, const std::string& url) {
    RequestId id = next_id_++;
    std::string address = address_of(url);
    const Timed* best = nullptr;
    size_t best_index = 0;
    for (size_t i = 0; i < rules_.size(); ++i) {
        const Timed& t = rules_[i];
        const Rule& r = t.rule;
        if (t.from_frame > frame_ || r.method != method) continue;
        bool match = r.prefix ? address.compare(0, r.address.size(), r.address) == 0 : address == r.address;
        // The >= lets the later rule in the list win a tie. With matching rules from frames 0, 50
        // and 50, a request in frame 10 takes the first and one in frame 60 takes the third.
        if (match && (!best || t.from_frame >= best->from_frame)) {
            best = &t;
            best_index = i;
        }
    }
    // Without a match the caller still gets an id, but nothing is queued for it. The rule is kept
    // as an index because a later add_rule may move the vector's elements, which would leave a
    // pointer dangling.
    if (best) due_.emplace(frame_ + best->rule.delay, Answer{id, best_index});
    return id;
}

void ScriptedHttp::poll(long frame, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) {
    frame_ = frame;
    // Takes in the answers due in this very frame and any left over from frames that were skipped.
    // Equal keys in a multimap keep their insertion order, so answers due in the same frame come
    // out in the order of their requests.
    auto end = due_.upper_bound(frame);
    for (auto it = due_.begin(); it != end; ++it) {
        const Rule& r = rules_[it->second.rule].rule;
        RequestId id = it->second.id;
        if (r.method == Rule::Method::image) {
            if (r.fail)
                images.push_back({id, -1, {}});
            else
                images.push_back({id, r.status, r.picture});
        } else {
            if (r.fail)
                replies.push_back({id, 0, {}});
            else
                replies.push_back({id, r.status, r.body});
        }
    }
    // Removed once handed over, so that the next poll does not deliver them again.
    due_.erase(due_.begin(), end);
}

}  // namespace qv
