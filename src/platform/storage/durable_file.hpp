#pragma once
// Small POSIX file helpers for the save file (its reads go through
// base/safe_file): a write that reaches the disk before it returns, and private directories.
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "base/safe_file.hpp"

namespace qv {

// Replaces `file` with a new file (mode 0600) holding `bytes`, and fsyncs it.
bool write_file_synced(const std::filesystem::path& file, std::string_view bytes);

// fsyncs a directory, so that a rename inside it survives a power loss.
bool sync_directory(const std::filesystem::path& dir);

// Creates `dir` and each missing parent with mode 0700; true when it exists as a directory.
bool create_private_directories(const std::filesystem::path& dir);

}  // namespace qv
