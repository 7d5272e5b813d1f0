/*
 * Turns the engine's state into one line of JSON per frame, on a file it opens itself or on a
 * stream the caller owns. write_frame builds the whole line in memory, with JsonFields copying
 * what the globals and instances list about themselves, and only then touches the stream. Each
 * stream operation is preceded by clearing errno, so that fail does not report a stale reason.
 * finish comes last, because buffered output may fail only then.
 */
#include "platform/headless/trace_writer.hpp"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/headless/trace_text.hpp"

namespace qv {

namespace {

// String values are escaped but names are not: a name must be valid UTF-8 itself, or dump throws.
class JsonFields : public FieldVisitor {
public:
    explicit JsonFields(nlohmann::json& out) : out_(out) {}
    void field(std::string_view name, double& v) override { out_[std::string(name)] = v; }
    void field(std::string_view name, int& v) override { out_[std::string(name)] = v; }
    void field(std::string_view name, std::string& v) override { out_[std::string(name)] = trace_text(v); }

private:
    nlohmann::json& out_;
};

}  // namespace

TraceWriter::TraceWriter(const std::string& path, std::vector<TypeId> types)
    : path_(path), out_(&file_), types_(std::move(types)) {
    errno = 0;
    file_.open(path, std::ios::trunc);
    if (!file_) fail();
}

TraceWriter::TraceWriter(std::ostream& out, const std::string& name, std::vector<TypeId> types)
    : path_(name), out_(&out), types_(std::move(types)) {}

void TraceWriter::fail() const {
    std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
    throw std::runtime_error("cannot write trace file " + path_ + ": " + reason);
}

void TraceWriter::finish() {
    errno = 0;
    out_->flush();
    if (!*out_) fail();
    // With a caller's stream file_ was never opened, so flushing is all there is to do.
    if (!file_.is_open()) return;
    file_.close();
    if (file_.fail()) fail();
}

void TraceWriter::write_frame(Engine& engine, long frame, const EventLog& log) {
    nlohmann::json line;
    line["frame"] = frame;
    line["room"] = trace_text(engine.room().name);
    nlohmann::json globals = nlohmann::json::object();
    if (HasFields* g = engine.globals_record()) {
        JsonFields v(globals);
        g->list_fields(v);
    }
    line["globals"] = std::move(globals);
    nlohmann::json instances = nlohmann::json::array();
    for (Instance* i : engine.all_instances()) {
        if (!types_.empty()) {
            bool wanted = false;
            for (TypeId t : types_) wanted = wanted || engine.types().is_a(i->type, t);
            if (!wanted) continue;
        }
        nlohmann::json j;
        j["id"] = i->id;
        j["type"] = trace_text(engine.types().get(i->type).name);
        j["x"] = i->x;
        j["y"] = i->y;
        j["active"] = i->active();
        // These fields join id, type, x, y and active in one object, so a field with one of those
        // names replaces that value.
        JsonFields v(j);
        i->list_fields(v);
        instances.push_back(std::move(j));
    }
    line["instances"] = std::move(instances);
    nlohmann::json events = nlohmann::json::array();
    for (const PlatformEvent& e : log.events()) {
        nlohmann::json j;
        j["kind"] = trace_text(e.kind);
        for (const auto& [k, v] : e.args) j[trace_text(k)] = trace_text(v);
        events.push_back(std::move(j));
    }
    line["events"] = std::move(events);
    errno = 0;
    *out_ << line.dump() << '\n';
    // The stream may buffer, so a failure seen here can stem from an earlier frame's line.
    if (!*out_) fail();
}

}  // namespace qv
