// The one reader of outside files, against what a hostile path can be.
#include "base/safe_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <stdexcept>

#include "platform/temp_dir.hpp"

namespace qv {
namespace {

using testing::TempDir;
using testing::write_bytes;

TEST(SafeFile, ReadsRegularFilesAndRefusesEverythingElseAtOnce) {
    TempDir dir;
    const auto small = dir.path() / "small.txt";
    write_bytes(small, "0123456789");
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto link = dir.path() / "link";
    std::filesystem::create_symlink(small, link);
    struct Case {
        std::filesystem::path path;
        std::size_t cap;
        ReadStatus status;
        std::string bytes_or_reason;
    };
    const Case cases[] = {
        {small, 100, ReadStatus::ok, "0123456789"},
        {small, 10, ReadStatus::ok, "0123456789"},  // exactly the cap
        {small, 9, ReadStatus::unreadable, "larger than 9 bytes"},
        {link, 100, ReadStatus::ok, "0123456789"},
        {dir.path() / "none", 100, ReadStatus::missing, "no such file"},
        {small / "below", 100, ReadStatus::missing, "no such file"},
        {fifo, 100, ReadStatus::unreadable, "not a regular file"},         // would block a plain open
        {"/dev/zero", 100, ReadStatus::unreadable, "not a regular file"},  // would never end
        {"/dev/null", 100, ReadStatus::unreadable, "not a regular file"},
        {dir.path(), 100, ReadStatus::unreadable, "is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        auto started = std::chrono::steady_clock::now();
        FileContents got = read_file_capped(c.path, c.cap);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.status == ReadStatus::ok ? got.bytes : got.reason, c.bytes_or_reason);
        if (got.status != ReadStatus::ok) {
            EXPECT_TRUE(got.bytes.empty());
        }
    }
}

// A file that holds more than its size said when it was opened, as one that
// grows while it is read: the cap counts what was read, not what fstat saw.
// A /proc file is that file for certain: its size reads 0, its text is longer.
TEST(SafeFile, AFileThatTurnsOutLargerThanItsSizeIsCheckedAgainstTheCap) {
    const std::filesystem::path status = "/proc/self/status";
    struct stat st {};
    ASSERT_EQ(::stat(status.c_str(), &st), 0);
    ASSERT_EQ(st.st_size, 0);
    FileContents whole = read_file_capped(status, 1 << 20);
    ASSERT_EQ(whole.status, ReadStatus::ok);
    ASSERT_GT(whole.bytes.size(), 100u);
    for (std::size_t cap : {std::size_t{0}, std::size_t{1}, std::size_t{64}, whole.bytes.size() / 2}) {
        SCOPED_TRACE(cap);
        FileContents got = read_file_capped(status, cap);
        EXPECT_EQ(got.status, ReadStatus::unreadable);
        EXPECT_EQ(got.reason, "larger than " + std::to_string(cap) + " bytes");
        EXPECT_TRUE(got.bytes.empty());
    }
}

TEST(SafeFile, TheErrorIsOneLineNamingTheFileAndWhy) {
    TempDir dir;
    try {
        read_file_or_throw(dir.path(), 100, "room file");
        FAIL() << "a directory was read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot read room file " + dir.path().string() + ": is a directory");
    }
    write_bytes(dir.path() / "a", "abc");
    EXPECT_EQ(read_file_or_throw(dir.path() / "a", 3, "input file"), "abc");
}

}  // namespace
}  // namespace qv
