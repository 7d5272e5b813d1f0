/*
 * Turns type names into a trace writer, puts recorders into a Platform and writes one line a
 * frame. The recorders share one event log, which write_frame() drains.
 */
#include "platform/web/page_trace.hpp"

#include "engine/quoted_value.hpp"

namespace qv {

std::unique_ptr<PageTrace> PageTrace::make(const TypeRegistry& types, const std::vector<std::string>& names,
                                           std::ostream& err) {
    std::vector<TypeId> known;
    for (const std::string& name : names) {
        TypeId t = types.find(name);
        if (t == no_type)
            err << "quorvex: no object type " << quoted_value(name) << " to trace\n";
        else
            known.push_back(t);
    }
    // No names at all passes with an empty list; names that are all unknown give null.
    if (!names.empty() && known.empty()) {
        err << "quorvex: nothing to trace\n";
        return nullptr;
    }
    return std::make_unique<PageTrace>(std::move(known));
}

void PageTrace::record(Platform& p, const std::string& secret) {
    p.audio = &audio_;
    p.urls = &urls_;
    p.ads = &ads_;
    // The recorder wraps the storage p held until now, so p.storage must not be null here.
    p.storage = &storage_.emplace(*p.storage, log_);
    p.http = &http_.emplace(*p.http, log_, std::vector<std::string>{secret});
}

void PageTrace::write_frame(Engine& engine) {
    writer_.write_frame(engine, frame_++, log_);
    log_.clear();
}

}  // namespace qv
