/*
 * Opens a file first and then checks the descriptor rather than the path, so what was checked is
 * what gets read. open_file_capped makes the checks and hands the descriptor over,
 * read_file_capped reads it to its end under the same cap, and read_file_or_throw turns a refusal
 * into an exception.
 */
#include "base/safe_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace qv {

namespace {

// Closes a file descriptor when it goes out of scope.
class ReadFd {
public:
    explicit ReadFd(int fd) : fd_(fd) {}
    ReadFd(const ReadFd&) = delete;
    ReadFd& operator=(const ReadFd&) = delete;
    ~ReadFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Gives up ownership: the -1 left behind makes the destructor skip the close.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

FileContents refused(ReadStatus status, std::string reason) { return {status, {}, std::move(reason)}; }

std::string too_large(std::size_t cap) {
    std::string why = std::to_string(cap);
    why.insert(0, "larger than ");
    return why.append(" bytes");
}

}  // namespace

OpenedFile open_file_capped(const std::filesystem::path& file, std::size_t cap) {
    auto refuse = [](ReadStatus status, std::string reason) { return OpenedFile{status, -1, 0, std::move(reason)}; };
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    ReadFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        int e = errno;
        // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist
        // either.
        if (e == ENOENT || e == ENOTDIR) return refuse(ReadStatus::missing, "no such file");
        return refuse(ReadStatus::unreadable, std::strerror(e));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return refuse(ReadStatus::unreadable, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return refuse(ReadStatus::unreadable, "is a directory");
    if (!S_ISREG(st.st_mode)) return refuse(ReadStatus::unreadable, "not a regular file");
    if (static_cast<std::size_t>(st.st_size) > cap) return refuse(ReadStatus::unreadable, too_large(cap));
    // Released so that the descriptor outlives this function; each refusal after the open leaves
    // it to ReadFd to close.
    return {ReadStatus::ok, fd.release(), static_cast<std::size_t>(st.st_size), {}};
}

FileContents read_file_capped(const std::filesystem::path& file, std::size_t cap) {
    OpenedFile opened = open_file_capped(file, cap);
    if (opened.status != ReadStatus::ok) return refused(opened.status, std::move(opened.reason));
    ReadFd fd(opened.fd);
    // Room for one byte more than fstat saw, to notice a file that grew past the cap since.
    std::string bytes(opened.size + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t n = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        // A signal interrupted the read before any byte came; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refused(ReadStatus::unreadable, std::strerror(errno));
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
        // A full buffer means the file grew. With 10 bytes at opening and a cap of 15, the buffer
        // goes from 11 to 16 bytes, cap + 1, and never beyond; filling that ends the loop and is
        // refused below.
        if (filled == bytes.size() && bytes.size() <= cap) bytes.resize(std::min(bytes.size() * 2, cap + 1));
    }
    if (filled > cap) return refused(ReadStatus::unreadable, too_large(cap));
    // Drops the unused tail: an unchanged 10-byte file was read into 11.
    bytes.resize(filled);
    return {ReadStatus::ok, std::move(bytes), {}};
}

std::string read_file_or_throw(const std::filesystem::path& file, std::size_t cap, std::string_view what) {
    FileContents c = read_file_capped(file, cap);
    if (c.status != ReadStatus::ok)
        throw std::runtime_error("cannot read " + std::string(what) + " " + file.string() + ": " + c.reason);
    // The move is needed: a member of a local is not moved implicitly on return, so the bytes
    // would be copied.
    return std::move(c.bytes);
}

}  // namespace qv
