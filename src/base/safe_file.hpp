#pragma once
// The one way the game reads a file from outside: room files, input files,
// the sprite manifest, the save file, settings. Only regular files are read,
// their size is checked against a cap before anything is read, and the open
// never blocks, so a FIFO, a device such as /dev/zero or a directory given in
// place of a file is refused at once instead of hanging or eating memory.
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
    std::string bytes;   // filled only when ok
    std::string reason;  // why it was not read, e.g. "not a regular file"; empty when ok
};

// Reads a regular file of at most `cap` bytes.
FileContents read_file_capped(const std::filesystem::path& file, std::size_t cap);

// A regular file of at most `cap` bytes, opened for reading as
// read_file_capped opens it, for a reader that takes only parts of it. The
// caller owns `fd` (-1 unless ok) and closes it.
struct OpenedFile {
    ReadStatus status = ReadStatus::missing;
    int fd = -1;
    std::size_t size = 0;  // as the file was when opened
    std::string reason;    // why it was not opened; empty when ok
};
OpenedFile open_file_capped(const std::filesystem::path& file, std::size_t cap);

// The file's bytes, or std::runtime_error with one line naming it:
// "cannot read <what> <path>: <reason>".
std::string read_file_or_throw(const std::filesystem::path& file, std::size_t cap, std::string_view what);

}  // namespace qv
