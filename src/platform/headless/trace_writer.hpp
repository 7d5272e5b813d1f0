#pragma once
// Writes the JSON Lines trace: one object per frame, written after its phases,
// with the room, every global, the chosen instances with their own fields and
// the frame's platform events.
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace qv {

class TraceWriter {
public:
    // `types` limits the instances to those types and their descendants; empty: all.
    TraceWriter(const std::string& path, std::vector<TypeId> types);
    bool ok() const { return static_cast<bool>(out_); }
    void write_frame(Engine& engine, long frame, const EventLog& events);

private:
    std::ofstream out_;
    std::vector<TypeId> types_;
};

}  // namespace qv
