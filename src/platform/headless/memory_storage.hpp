#pragma once
// A save file kept in memory, for runs that should leave nothing on disk (a
// replay played again, the automatic player's runs in tests and benchmarks). Like the INI file, every
// value is text: a number reads back from what was written as text and the other way round.
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/platform.hpp"

namespace qv {

class MemoryStorage : public Storage {
public:
    void open(const std::string& file) override { file_ = file; }
    double read_real(const std::string& section, const std::string& key, double fallback) override {
        auto it = values_.find({file_, section, key});
        if (it == values_.end()) return fallback;
        char* end = nullptr;
        double v = std::strtod(it->second.c_str(), &end);
        return end == it->second.c_str() ? fallback : v;
    }
    std::string read_string(const std::string& section, const std::string& key, const std::string& fallback) override {
        auto it = values_.find({file_, section, key});
        return it == values_.end() ? fallback : it->second;
    }
    void write_real(const std::string& section, const std::string& key, double value) override {
        std::ostringstream text;
        text.precision(17);
        text << value;
        values_[{file_, section, key}] = text.str();
    }
    bool write_string(const std::string& section, const std::string& key, const std::string& value) override {
        if (value.find_first_of("\r\n") != std::string::npos) return false;  // would break the file's lines
        values_[{file_, section, key}] = value;
        return true;
    }
    void close() override { file_.clear(); }

private:
    std::string file_;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;  // file, section, key
};

}  // namespace qv
