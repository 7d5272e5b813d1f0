#include "replay_routes.hpp"

#include <nlohmann/json.hpp>

#include "../format/score_paths.hpp"
#include "submission_query.hpp"

namespace qv::server {

namespace {

constexpr const char* text_type = "text/plain; charset=utf-8";

void refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", text_type);
}

}  // namespace

bool ReplayRoutes::is_replay_post(const httplib::Request& req) {
    return req.method == "POST" && req.path == replay_path;
}

void ReplayRoutes::add_to(httplib::Server& http) {
    std::string escaped;
    for (const char* c = replay_path; *c; ++c) escaped += *c == '.' ? std::string("\\.") : std::string(1, *c);
    http.Post(escaped, [this](const httplib::Request& req, httplib::Response& res) { receive(req, res); });
    http.Get(runs_path, [this](const httplib::Request& req, httplib::Response& res) { runs(req, res); });
    http.Get(std::string(watch_path) + "([0-9]{1,18})",
             [this](const httplib::Request& req, httplib::Response& res) { watch(req, res); });
}

void ReplayRoutes::receive(const httplib::Request& req, httplib::Response& res) {
    auto checked = read_replay_submission(req.target, access_code_);
    if (auto* no = std::get_if<Refusal>(&checked)) return refuse(res, no->status, no->reason);
    if (req.body.empty()) return refuse(res, 400, "no replay");
    try {
        EnqueueRefusal why{};
        std::int64_t id = store_.enqueue(std::get<Submission>(checked), req.body, &why);
        if (id == 0)
            return why == EnqueueRefusal::already_sent ? refuse(res, 409, "that submission has its replay")
                                                       : refuse(res, 404, "no such submission");
        res.status = 202;
        res.set_content("queued " + std::to_string(id) + "\n", text_type);
    } catch (const StoreError&) {
        refuse(res, 503, "replays cannot be stored now");
    }
}

void ReplayRoutes::runs(const httplib::Request& req, httplib::Response& res) {
    std::string name = req.get_param_value("name");
    if (!is_player_name(name)) return refuse(res, 400, "name is not 1 to 10 of A-Z and 0-9");
    try {
        nlohmann::json list = nlohmann::json::array();
        for (const RunRecord& r : store_.runs_of(name, 100))
            list.push_back(
                {{"id", r.id}, {"score", r.score}, {"fruit", r.fruit}, {"state", r.state}, {"reason", r.reason}});
        res.set_content(list.dump() + "\n", "application/json");
        res.set_header("Cache-Control", "no-cache");
    } catch (const StoreError&) {
        refuse(res, 503, "runs cannot be read now");
    }
}

void ReplayRoutes::watch(const httplib::Request& req, httplib::Response& res) {
    try {
        auto packed = store_.verified_replay(std::stoll(req.matches[1].str()));
        if (!packed) return refuse(res, 404, "no verified run of that number");
        res.set_content(*packed, "application/octet-stream");
    } catch (const StoreError&) {
        refuse(res, 503, "replays cannot be read now");
    }
}

}  // namespace qv::server
