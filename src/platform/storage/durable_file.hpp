#pragma once
// Small POSIX file helpers for the save file: a bounded read that never blocks,
// a write that reaches the disk before it returns, and private directories.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

enum class ReadStatus {
    ok,
    missing,     // no such file
    unreadable,  // not a regular file, larger than the cap, or an I/O error
};

struct FileContents {
    ReadStatus status = ReadStatus::missing;
    std::string bytes;  // filled only when ok
};

// Reads a regular file of at most `cap` bytes. FIFOs, devices and directories
// are refused without being read, so a hostile path cannot stall the game.
FileContents read_file_capped(const std::filesystem::path& file, std::size_t cap);

// Replaces `file` with a new file (mode 0600) holding `bytes`, and fsyncs it.
bool write_file_synced(const std::filesystem::path& file, std::string_view bytes);

// fsyncs a directory, so that a rename inside it survives a power loss.
bool sync_directory(const std::filesystem::path& dir);

// Creates `dir` and each missing parent with mode 0700; true when it exists as a directory.
bool create_private_directories(const std::filesystem::path& dir);

}  // namespace qv
