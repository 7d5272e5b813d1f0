/*
 * Takes replays, lists a name's runs and hands out verified replays, all through the replay store.
 * answer() picks the handler by method and path; nullopt leaves the request to its caller. Input
 * is checked before the store is asked, and a StoreError becomes a 503, while other exceptions
 * pass on to the caller.
 */
#include "replay_routes.hpp"

#include <nlohmann/json.hpp>

#include "../format/score_paths.hpp"
#include "submission_query.hpp"

namespace qv::server {

namespace {

constexpr const char* text_type = "text/plain; charset=utf-8";

// The run's number of a /replay/ID path: one to eighteen digits.
std::optional<std::string> watched_number(const std::string& path) {
    const std::string prefix = watch_path;
    if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string number = path.substr(prefix.size());
    // Eighteen digits fit a 64-bit number whatever they are, as 999999999999999999 is below
    // 9223372036854775807; nineteen might not. So "/replay/42" gives "42", while "/replay/",
    // "/replay/4x" and "/replay/-1" give nothing.
    if (number.empty() || number.size() > 18 || number.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return number;
}

}  // namespace

bool ReplayRoutes::is_replay_post(const HttpRequest& req) { return req.method == "POST" && req.path == replay_path; }

std::optional<HttpResponse> ReplayRoutes::answer(const HttpRequest& req) {
    if (is_replay_post(req)) return receive(req);
    // A HEAD request goes through the same handlers as a GET and gets the same response object.
    if (req.method != "GET" && req.method != "HEAD") return std::nullopt;
    if (req.path == runs_path) return runs(req);
    if (auto number = watched_number(req.path)) return watch(*number);
    return std::nullopt;
}

HttpResponse ReplayRoutes::receive(const HttpRequest& req) {
    // The submission is read from the target as sent, query included, and not from the decoded
    // path.
    auto checked = read_replay_submission(req.target, access_code_);
    if (auto* no = std::get_if<Refusal>(&checked)) return HttpResponse::text(no->status, no->reason);
    if (req.body.empty()) return HttpResponse::text(400, "no replay");
    try {
        EnqueueRefusal why{};
        std::int64_t id = store_.enqueue(std::get<Submission>(checked), req.body, &why);
        // An id of 0 means the store refused the replay, and only then is the reason looked at:
        // already_sent gives 409, any other reason 404.
        if (id == 0)
            return why == EnqueueRefusal::already_sent ? HttpResponse::text(409, "that submission has its replay")
                                                       : HttpResponse::text(404, "no such submission");
        HttpResponse res;
        res.status = 202;
        res.set_content("queued " + std::to_string(id) + "\n", text_type);
        return res;
    } catch (const StoreError&) {
        return HttpResponse::text(503, "replays cannot be stored now");
    }
}

HttpResponse ReplayRoutes::runs(const HttpRequest& req) {
    std::string name = req.param("name");
    if (!is_player_name(name)) return HttpResponse::text(400, "name is not 1 to 10 of A-Z and 0-9");
    try {
        // Made an array from the start, so a name without runs yields [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (const RunRecord& r : store_.runs_of(name, 100))
            list.push_back(
                {{"id", r.id}, {"score", r.score}, {"fruit", r.fruit}, {"state", r.state}, {"reason", r.reason}});
        HttpResponse res;
        res.set_content(list.dump() + "\n", "application/json");
        // A run's state may change between two reads, so a cache has to check back before it
        // reuses the list.
        res.set_header("Cache-Control", "no-cache");
        return res;
    } catch (const StoreError&) {
        return HttpResponse::text(503, "runs cannot be read now");
    }
}

HttpResponse ReplayRoutes::watch(const std::string& number) {
    try {
        // watched_number() has let only digits through, so the conversion neither throws nor
        // yields a negative number.
        auto packed = store_.verified_replay(std::stoll(number));
        if (!packed) return HttpResponse::text(404, "no verified run of that number");
        HttpResponse res;
        res.set_content(*packed, "application/octet-stream");
        return res;
    } catch (const StoreError&) {
        return HttpResponse::text(503, "replays cannot be read now");
    }
}

}  // namespace qv::server
