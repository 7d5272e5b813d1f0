#pragma once
// Writes the JSON Lines trace: one object per frame, written after its phases,
// with the room, every global, the chosen instances with their own fields and
// the frame's platform events. Any text may come from a peer, so every text
// goes in through trace_text: bytes that are not UTF-8 are escaped, never fatal.
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace qv {

class TraceWriter {
public:
    // `types` limits the instances to those types and their descendants; empty: all.
    // Throws std::runtime_error naming the file when it cannot be created.
    TraceWriter(const std::string& path, std::vector<TypeId> types);
    // Writes to `out` instead (the browser's console); `name` is what errors call it.
    TraceWriter(std::ostream& out, const std::string& name, std::vector<TypeId> types);
    // Throws std::runtime_error naming the file when the write fails (a full disk).
    void write_frame(Engine& engine, long frame, const EventLog& events);
    // Flushes and closes, throwing as write_frame does: a write can fail as late as this.
    void finish();

private:
    [[noreturn]] void fail() const;

    std::string path_;
    std::ofstream file_;
    std::ostream* out_;
    std::vector<TypeId> types_;
};

}  // namespace qv
