/*
 * Writes a whole buffer to a file with plain POSIX calls and turns the first failure into a text.
 */
#include "platform/common/checked_write.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv {

std::string write_file_checked(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return std::strerror(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The reason is taken before close(), which may change errno.
            std::string reason = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return reason;
        }
        // write() may take fewer bytes than it was given, so the next turn goes on with the rest.
        done += static_cast<std::size_t>(n);
    }
    // close() can report a write error that the writes did not.
    if (::close(fd) != 0) return std::strerror(errno);
    return {};
}

}  // namespace qv
