#pragma once
// A save file that lives in memory only: a replay played again starts from a
// fresh profile and leaves nothing behind.
#include <map>
#include <string>
#include <utility>

#include "engine/platform.hpp"

namespace qv {

class MemoryStorage : public Storage {
public:
    void open(const std::string& file) override { file_ = file; }
    double read_real(const std::string& section, const std::string& key, double fallback) override {
        auto it = reals_.find({file_, section + '.' + key});
        return it == reals_.end() ? fallback : it->second;
    }
    std::string read_string(const std::string& section, const std::string& key, const std::string& fallback) override {
        auto it = texts_.find({file_, section + '.' + key});
        return it == texts_.end() ? fallback : it->second;
    }
    void write_real(const std::string& section, const std::string& key, double value) override {
        reals_[{file_, section + '.' + key}] = value;
    }
    bool write_string(const std::string& section, const std::string& key, const std::string& value) override {
        texts_[{file_, section + '.' + key}] = value;
        return true;
    }
    void close() override {}

private:
    using Key = std::pair<std::string, std::string>;
    std::string file_;
    std::map<Key, double> reals_;
    std::map<Key, std::string> texts_;
};

}  // namespace qv
