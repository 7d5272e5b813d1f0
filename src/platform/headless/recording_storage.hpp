#pragma once
// Passes every save-file call to the real storage and records, per open-close,
// which keys were read and written, for the trace: one save_file event at
// every close of an open file, so no write of the file escapes the trace.
#include <string>

#include "engine/platform.hpp"

namespace qv {

class RecordingStorage : public Storage {
public:
    RecordingStorage(Storage& inner, EventLog& log) : inner_(inner), log_(log) {}
    void open(const std::string& file) override;
    double read_real(const std::string& section, const std::string& key, double fallback) override;
    std::string read_string(const std::string& section, const std::string& key, const std::string& fallback) override;
    void write_real(const std::string& section, const std::string& key, double value) override;
    bool write_string(const std::string& section, const std::string& key, const std::string& value) override;
    void close() override;

private:
    static void append(std::string& list, const std::string& key) { list += (list.empty() ? "" : ",") + key; }
    Storage& inner_;
    EventLog& log_;
    bool open_ = false;
    std::string file_, read_, wrote_;
};

}  // namespace qv
