#pragma once
// The save file as the next launch would read it, for tests of what a run wrote.
#include <filesystem>
#include <string>

#include "platform/storage/ini_document.hpp"
#include "platform/temp_dir.hpp"
#include "state/save_keys.hpp"

namespace qv::testing {

// The key's value in the save file of `data_dir`; empty when the key or the file is absent.
inline std::string saved_key(const std::filesystem::path& data_dir, const std::string& key) {
    IniDocument doc = IniDocument::parse(read_bytes(data_dir / save_file_name));
    const std::string* v = doc.find(save_section, key);
    return v ? *v : std::string{};
}

}  // namespace qv::testing
