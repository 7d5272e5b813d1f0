/*
 * Checks the save store against real files in a temporary folder: values written between open and
 * close are read back through a new open, and the bytes on disk are compared where the form of the
 * file matters. Changes reach the disk on close or on opening another file, through a temporary
 * file and a rename, with the previous good copy kept as a backup. A damaged main copy gives way
 * to that backup as a whole. Environment variables and locales belong to the whole process, so the
 * tests that change them also put them back.
 */
#include "platform/storage/ini_storage.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/temp_dir.hpp"

namespace qv {
namespace {

using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

constexpr double inf = std::numeric_limits<double>::infinity();
// Differs from the numbers the tests store, so reading it back means the key was missing or its
// value refused.
constexpr double unset = -12345;  // the fallback the tests read with

// store and load each open and close the file, so a value that load returns has been through the
// disk. Several tests change the files behind the storage between two such calls.
class IniStorageTest : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& name = "QV.dat") const { return dir.path() / name; }

    // One open-write-close of a number.
    void store(const std::string& key, double value) {
        storage.open("QV.dat");
        storage.write_real("save", key, value);
        storage.close();
    }
    double load(const std::string& key) {
        storage.open("QV.dat");
        double v = storage.read_real("save", key, unset);
        storage.close();
        return v;
    }
    std::string load_text(const std::string& key) {
        storage.open("QV.dat");
        std::string v = storage.read_string("save", key, "<fallback>");
        storage.close();
        return v;
    }

    // Declared before storage, which is built from its path; members are constructed in this
    // order.
    TempDir dir;
    IniStorage storage{dir.path()};
};

TEST_F(IniStorageTest, NumbersReadBackExactly) {
    // Edges of the double range and of its text form. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so the literal is already 9007199254740992 before it is stored; 5e-324 is the
    // smallest subnormal and 2.2250738585072014e-308 the smallest normal number.
    const std::vector<double> values = {0,
                                        -0.0,
                                        0.1,
                                        1.0 / 3,
                                        -20.5,
                                        123456789012.0,
                                        9007199254740993.0,
                                        1e21,
                                        1e-7,
                                        5e-324,
                                        2.2250738585072014e-308,
                                        std::numeric_limits<double>::max(),
                                        -std::numeric_limits<double>::max()};
    for (double v : values) {
        store("n", v);
        double back = load("n");
        EXPECT_EQ(back, v) << "value " << v;
        // -0.0 equals 0.0, so the comparison above would miss a lost minus sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << "value " << v;
    }
    store("n", 0.1);
    EXPECT_EQ(read_bytes(file()), sealed_text("[save]\nn=0.1\n"));
}

TEST_F(IniStorageTest, TextsReadBackByteEqual) {
    // The value runs from the first equals sign to the line end, blanks included, so t=a=b=c gives
    // a=b=c, and a bracket or comment sign means nothing after the key. The empty text must come
    // back as itself and not as the fallback. 256 bytes are still accepted, 257 are not.
    const std::vector<std::string> texts = {"",
                                            " spaced ",
                                            "a=b=c",
                                            "[not a section]",
                                            "; not a comment",
                                            "# nor this",
                                            "Zo\xC3\xAB \xE6\x97\xA5\xF0\x9F\x8D\x8E",
                                            std::string(256, 'x'),
                                            "12abc"};
    for (const std::string& t : texts) {
        storage.open("QV.dat");
        EXPECT_TRUE(storage.write_string("save", "t", t)) << t;
        storage.close();
        EXPECT_EQ(load_text("t"), t);
    }
}

TEST_F(IniStorageTest, RefusedWritesChangeNothing) {
    store("coins", 7);
    // Snapshot of the whole file, so one comparison at the end catches a refused write that left a
    // trace under whatever name.
    const std::string before = read_bytes(file());

    const std::vector<double> non_finite = {std::nan(""), inf, -inf};
    for (double v : non_finite) store("coins", v);
    EXPECT_EQ(load("coins"), 7);

    const std::vector<std::string> bad_texts = {"A\nB",
                                                "A\rB",
                                                "A\tB",
                                                std::string("A\0B", 3),
                                                "\x7F",
                                                "\x1B[",
                                                "\xFF",
                                                "\xC0\xAF" /* overlong '/' */,
                                                "\xED\xA0\x80" /* surrogate */,
                                                "\xE2\x82" /* cut short */,
                                                "\xF4\x90\x80\x80" /* past U+10FFFF */,
                                                std::string(257, 'x')};
    for (const std::string& t : bad_texts) {
        storage.open("QV.dat");
        EXPECT_FALSE(storage.write_string("save", "coins", t)) << t;
        storage.close();
    }
    // Names the reader would not find again exactly.
    const std::vector<std::string> bad_keys = {"", " k", "k ", "a=b", "[k", ";k", "#k", "k\n", std::string(257, 'k')};
    // Written as they are, these would change meaning on reading: a=b with value 1 gives the line
    // a=b=1, which is key a with value b=1. Blanks around a name are trimmed, and the names with a
    // leading sign start like a header or a comment.
    for (const std::string& n : bad_keys) {
        storage.open("QV.dat");
        EXPECT_FALSE(storage.write_string("save", n, "1")) << n;
        storage.write_real("save", n, 1);
        storage.close();
    }
    const std::vector<std::string> bad_sections = {"", " s", "s ", "sa]ve", "s\n", "\xFF", std::string(257, 's')};
    for (const std::string& n : bad_sections) {
        storage.open("QV.dat");
        EXPECT_FALSE(storage.write_string(n, "k", "1")) << n;
        storage.write_real(n, "k", 1);
        storage.close();
    }

    EXPECT_EQ(read_bytes(file()), before);
}

TEST_F(IniStorageTest, WritingKeepsOtherSectionsAndKeyOrder) {
    // Rewriting drops the comment and the blank line but keeps the blank at the end of the text
    // value. y is replaced where it stands, the new w goes after the last key of its section, and
    // the new section goes last.
    write_bytes(file(), "; made by hand\n[other]\nx=text with spaces \n\n[save]\nz=1\ny=2\nx=3\n[third]\nk=v\n");
    storage.open("QV.dat");
    storage.write_real("save", "y", 5);
    storage.write_real("save", "w", 0.25);
    storage.write_real("fresh", "a", 1);
    storage.close();
    EXPECT_EQ(read_bytes(file()),
              sealed_text("[other]\nx=text with spaces \n[save]\nz=1\ny=5\nx=3\nw=0.25\n[third]\nk=v\n[fresh]\na=1\n"));
}

TEST_F(IniStorageTest, OnlyWritesTouchTheDisk) {
    // The comment and the CRLF line ends would not survive a rewrite, so unchanged bytes show that
    // close wrote nothing.
    const std::string by_hand = "; a comment the writer would drop\r\n[save]\r\ncoins=5\r\n";
    write_bytes(file(), by_hand);
    storage.open("QV.dat");
    EXPECT_EQ(storage.read_real("save", "coins", unset), 5);
    storage.close();
    EXPECT_EQ(read_bytes(file()), by_hand);
    EXPECT_FALSE(std::filesystem::exists(file("QV.dat.bak")));

    // Nothing opened: reads give the fallback and writes are refused.
    EXPECT_EQ(storage.read_real("save", "coins", unset), unset);
    EXPECT_FALSE(storage.write_string("save", "coins", "1"));
    // A name that is not a plain file name opens nothing.
    for (const std::string name : {"../QV.dat", "", ".", "..", "sub/QV.dat"}) {
        // The refused name shows in the fallback and the refused write that follow. A path such as
        // ../QV.dat would otherwise reach outside the folder.
        storage.open(name);
        EXPECT_EQ(storage.read_real("save", "coins", unset), unset) << name;
        EXPECT_FALSE(storage.write_string("save", "coins", "1")) << name;
        storage.close();
    }
    EXPECT_EQ(read_bytes(file()), by_hand);
}

// Opening a second file commits the first: without that the 3 would be lost, since the one close
// here is for other.dat.
TEST_F(IniStorageTest, ReopeningCommitsTheOpenFile) {
    storage.open("QV.dat");
    storage.write_real("save", "coins", 3);
    storage.open("other.dat");
    storage.close();
    EXPECT_EQ(load("coins"), 3);
}

// What each hostile file reads as, key by key. `unset` means the fallback.
struct HostileCase {
    const char* name;
    std::string text;
    double coins;
    double highscore;
    std::string pname = "<fallback>";
};

std::string binary_garbage() {
    std::mt19937 gen(7);
    std::string s(64 * 1024, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

std::string huge_valid_file() {
    // The good entries come first, so a reader that took just the start of a file over the cap
    // would give 5 and 7 instead of the fallbacks.
    std::string s = "[save]\ncoins=5\nhighscore=7\n";
    while (s.size() < 5 * ini_max_file) s += "padding=0123456789012345678901234567890123456789\n";
    return s;
}

// Just under the size cap, made of as many tiny sections and keys as fit: the
// reader must not slow down with the number of entries.
std::string many_entries_file() {
    std::string s = "[save]\ncoins=5\nhighscore=7\n";
    // A line added here is shorter than 64 bytes, so the last one cannot carry the text over the
    // cap. The [s0] header comes first and closes the save section.
    for (int i = 0; s.size() < ini_max_file - 64; ++i)
        s += i % 8 == 0 ? "[s" + std::to_string(i) + "]\n" : "k" + std::to_string(i) + "=1\n";
    return s;
}

// Damage is judged entry by entry: a bad value gives the fallback for that key while its
// neighbours are still read. Numbers must be finite decimals with nothing but blanks around them,
// so 12abc and 0x10 are refused, and so is 1e-400, which is too small for a double. A malformed
// header ends the section before it, so coins under [broken does not count for save; a section
// that appears twice is read as one. A file over the cap is refused whole.
std::vector<HostileCase> hostile_cases() {
    const std::string long_run(100 * 1024, '7');
    return {
        {"binary garbage", binary_garbage(), unset, unset},
        {"truncated mid-line", "[save]\nhighscore=7\ncoi", unset, 7},
        {"truncated in the header", "[sa", unset, unset},
        {"NUL inside a line", std::string("[save]\nhighscore=7\ncoins=1") + '\0' + "2\n", unset, 7},
        {"NUL-filled file", std::string(4096, '\0'), unset, unset},
        {"no section", "coins=5\nhighscore=7\n", unset, unset},
        {"5 MiB file", huge_valid_file(), unset, unset},
        {"a megabyte of tiny entries", many_entries_file(), 5, 7},
        {"100 KB line", "[save]\nhighscore=7\ncoins=" + long_run + "\npname=" + long_run + "\n", unset, 7},
        {"trailing text", "[save]\ncoins=12abc\nhighscore=7\n", unset, 7},
        {"nan", "[save]\ncoins=nan\nhighscore=-nan\n", unset, unset},
        {"inf", "[save]\ncoins=inf\nhighscore=-infinity\n", unset, unset},
        {"out of range", "[save]\ncoins=1e999\nhighscore=1e-400\n", unset, unset},
        {"hex", "[save]\ncoins=0x10\nhighscore=7\n", unset, 7},
        {"empty value", "[save]\ncoins=\nhighscore=7\n", unset, 7},
        {"blanks around a number", "[save]\ncoins= 12 \nhighscore=\t7\n", 12, 7},
        {"CRLF", "[save]\r\ncoins=5\r\nhighscore=7\r\npname=BOB\r\n", 5, 7, "BOB"},
        {"BOM", "\xEF\xBB\xBF[save]\ncoins=5\nhighscore=7\n", 5, 7},
        {"blanks around names", "  [ save ]  \n  coins  =5\n\thighscore\t=7\n", 5, 7},
        {"lines without '='", "[save]\njunk\ncoins=5\n===\n=3\nhighscore=7\n", 5, 7},
        {"duplicate key: last wins", "[save]\ncoins=1\ncoins=5\nhighscore=7\n", 5, 7},
        {"repeated section", "[save]\ncoins=5\n[other]\ncoins=9\nhighscore=9\n[save]\nhighscore=7\n", 5, 7},
        {"malformed header", "[save\ncoins=5\n", unset, unset},
        {"malformed header after a good one", "[save]\nhighscore=7\n[broken\ncoins=5\n", unset, 7},
        {"invalid UTF-8", "[save]\ncoins=5\xFF\nhighscore=7\npname=\xC3\n", unset, 7},
        {"other case", "[SAVE]\ncoins=5\n[save]\nCoins=6\nhighscore=7\n", unset, 7},
    };
}

TEST_F(IniStorageTest, HostileFilesReadAsFallbacksKeyByKey) {
    for (const HostileCase& c : hostile_cases()) {
        SCOPED_TRACE(c.name);
        write_bytes(file(), c.text);
        storage.open("QV.dat");
        EXPECT_EQ(storage.read_real("save", "coins", unset), c.coins);
        EXPECT_EQ(storage.read_real("save", "highscore", unset), c.highscore);
        EXPECT_EQ(storage.read_string("save", "pname", "<fallback>"), c.pname);
        // Still writable: the next save gives a file that reads back.
        storage.write_real("save", "jetpack", 1);
        storage.close();
        EXPECT_EQ(load("jetpack"), 1);
        // Both copies go, since a backup left by one row would be read for a later row whose main
        // copy has no readable section.
        std::filesystem::remove(file());
        std::filesystem::remove(file("QV.dat.bak"));
    }
}

TEST_F(IniStorageTest, FifosAndDirectoriesAreNotRead) {
    // A FIFO would block a plain open until someone writes to it.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    EXPECT_EQ(load("coins"), unset);
    store("coins", 5);  // renamed over the FIFO
    EXPECT_EQ(load("coins"), 5);
    // Nor is a FIFO where the temporary file goes written through.
    ASSERT_EQ(::mkfifo(file("QV.dat.tmp").c_str(), 0600), 0);
    store("coins", 6);
    EXPECT_EQ(load("coins"), 6);

    std::filesystem::remove(file());
    // The backup holds a readable coins by now and would answer in place of the directory if it
    // stayed.
    std::filesystem::remove(file("QV.dat.bak"));
    std::filesystem::create_directory(file());
    EXPECT_EQ(load("coins"), unset);
    store("coins", 5);  // cannot replace a directory; nothing breaks
    EXPECT_EQ(load("coins"), unset);
}

// The backup is the main copy as it stood before the latest save, so it runs one save behind:
// after writing 1, 2 and 3 the main file holds 3 and the backup 2.
TEST_F(IniStorageTest, PreviousFileIsKeptAsBackup) {
    store("coins", 1);
    EXPECT_FALSE(std::filesystem::exists(file("QV.dat.bak")));
    store("coins", 2);
    EXPECT_EQ(read_bytes(file("QV.dat.bak")), sealed_text("[save]\ncoins=1\n"));
    store("coins", 3);
    EXPECT_EQ(read_bytes(file("QV.dat.bak")), sealed_text("[save]\ncoins=2\n"));
    EXPECT_FALSE(std::filesystem::exists(file("QV.dat.tmp")));
    EXPECT_FALSE(std::filesystem::exists(file("QV.dat.bak.tmp")));

    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IniStorageTest, BackupIsReadWhenTheMainFileHasNoReadableSection) {
    const std::string good = "[save]\ncoins=5\n";
    for (const std::string& broken :
         {std::string(), std::string(100, '\0'), std::string("coins=9\n"), std::string("[sa"), huge_valid_file()}) {
        write_bytes(file(), broken);
        write_bytes(file("QV.dat.bak"), good);
        EXPECT_EQ(load("coins"), 5);

        // Saving writes a good main file and keeps the good backup, not the broken file.
        store("highscore", 7);
        // coins comes along from the backup: the save builds on the entries that were read, not on
        // the broken file.
        EXPECT_EQ(load("coins"), 5);
        EXPECT_EQ(load("highscore"), 7);
        EXPECT_EQ(read_bytes(file("QV.dat.bak")), good);
    }
    // A main file that is readable wins even when the backup differs.
    write_bytes(file(), "[save]\ncoins=6\n");
    EXPECT_EQ(load("coins"), 6);
    // A main file deleted on purpose resets the profile: the backup is not brought back.
    std::filesystem::remove(file());
    // A missing main file is not treated as a damaged one, although the backup with 5 is still
    // there.
    EXPECT_EQ(load("coins"), unset);
}

// Fails every rename onto the named file, as a crash between writing the
// temporary file and renaming it would leave things.
class FailingRenameStorage : public IniStorage {
public:
    FailingRenameStorage(std::filesystem::path dir, std::string failing)
        : IniStorage(std::move(dir)), failing_(std::move(failing)) {}

protected:
    // Chooses by the target's name: with QV.dat failing, the backup rename still goes through, and
    // with QV.dat.bak failing, the main one does. The caller learns of the failure only through
    // the false returned.
    bool replace_file(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (to.filename() == failing_) return false;
        return IniStorage::replace_file(from, to);
    }

private:
    std::string failing_;
};

TEST_F(IniStorageTest, FailedRenameLeavesTheOldFileIntact) {
    store("coins", 5);
    store("coins", 6);
    // A torn temporary file from an earlier crash is never read.
    write_bytes(file("QV.dat.tmp"), "[save]\ncoins=9");
    EXPECT_EQ(load("coins"), 6);

    for (const std::string failing : {"QV.dat", "QV.dat.bak"}) {
        SCOPED_TRACE(failing);
        // Read again in each round, as the first round changes the backup from 5 to 6 and the
        // second the main copy from 6 to 7.
        const std::string main_before = read_bytes(file());
        const std::string backup_before = read_bytes(file("QV.dat.bak"));
        FailingRenameStorage failing_storage(dir.path(), failing);
        failing_storage.open("QV.dat");
        failing_storage.write_real("save", "coins", 7);
        failing_storage.close();
        EXPECT_FALSE(std::filesystem::exists(file("QV.dat.tmp")));
        EXPECT_FALSE(std::filesystem::exists(file("QV.dat.bak.tmp")));
        if (failing == "QV.dat") {
            // The main rename comes after the backup one: when it fails, the 7 is lost and the old
            // 6 is in both copies.
            EXPECT_EQ(read_bytes(file()), main_before);
            EXPECT_EQ(load("coins"), 6);
            // The backup step before it only ever puts one good copy over another.
            EXPECT_EQ(read_bytes(file("QV.dat.bak")), main_before);
        } else {
            // No fresh backup: the save still goes ahead and the older backup stays.
            EXPECT_EQ(read_bytes(file("QV.dat.bak")), backup_before);
            EXPECT_EQ(load("coins"), 7);
        }
    }
}

// A kill during a save leaves its temporary files; the next open clears them,
// and leaves the other files of the folder alone.
TEST_F(IniStorageTest, TemporaryFilesOfASaveCutShortAreRemovedAtOpen) {
    store("coins", 5);
    write_bytes(file("QV.dat.tmp"), "[save]\ncoins=9");
    write_bytes(file("QV.dat.bak.tmp"), "[save]\ncoins=8");
    // Ends like the others but belongs to no save of QV.dat, so the clearing must go by exact name
    // and not by the ending.
    write_bytes(file("other.tmp"), "kept");
    EXPECT_EQ(load("coins"), 5);
    EXPECT_FALSE(std::filesystem::exists(file("QV.dat.tmp")));
    EXPECT_FALSE(std::filesystem::exists(file("QV.dat.bak.tmp")));
    EXPECT_EQ(read_bytes(file("other.tmp")), "kept");
}

// Only close() writes: a storage that ends with a file open drops its changes,
// so no save happens behind the back of whoever records the closes.
TEST_F(IniStorageTest, AStorageEndingWithAFileOpenWritesNothing) {
    store("coins", 5);
    const std::string before = read_bytes(file());
    {
        IniStorage other(dir.path());
        other.open("QV.dat");
        other.write_real("save", "coins", 6);
    }
    EXPECT_EQ(read_bytes(file()), before);
    EXPECT_FALSE(std::filesystem::exists(file("QV.dat.bak")));
}

TEST_F(IniStorageTest, DataDirectoryIsCreatedPrivateAtTheFirstWrite) {
    // Two levels are missing, so the mode check below covers the parent made on the way as well as
    // the last folder.
    const std::filesystem::path nested = dir.path() / "share" / "quorvex";
    IniStorage deep(nested);
    deep.open("QV.dat");
    EXPECT_EQ(deep.read_real("save", "coins", unset), unset);
    deep.close();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "share"));

    deep.open("QV.dat");
    deep.write_real("save", "coins", 4);
    deep.close();
    for (const std::filesystem::path& p : {nested.parent_path(), nested}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    deep.open("QV.dat");
    EXPECT_EQ(deep.read_real("save", "coins", unset), 4);
    deep.close();

    // Where a directory cannot be made, the save is dropped without harm.
    write_bytes(dir.path() / "plain", "");
    IniStorage blocked(dir.path() / "plain" / "quorvex");
    blocked.open("QV.dat");
    blocked.write_real("save", "coins", 4);
    blocked.close();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "plain"));
}

// Sets or clears an environment variable for one test and puts it back after.
class EnvGuard {
public:
    // Keeps the pointer, so name must outlive the guard; the tests pass literals. The value is
    // copied, since a later setenv may invalidate what getenv returned.
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    // An old_ without a value means the variable was not set, which differs from set to an empty
    // text, so it is unset again.
    ~EnvGuard() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    void set(const char* value) {
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsTheXdgRules) {
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME wins. Unset, empty or relative, it is passed over for .local/share
    // under HOME; when HOME is no absolute path either, what remains is quorvex relative to the
    // working directory.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/quorvex"},
        {nullptr, "/home/p", "/home/p/.local/share/quorvex"},
        {"", "/home/p", "/home/p/.local/share/quorvex"},
        {"relative/dir", "/home/p", "/home/p/.local/share/quorvex"},
        {nullptr, "relative", "quorvex"},
        {nullptr, nullptr, "quorvex"},
    };
    for (const Case& c : cases) {
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(default_data_dir(), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

// A decimal comma, as German and French settings have.
class CommaDecimal : public std::numpunct<char> {
protected:
    // A C++ stream under a locale with this facet prints 1234567 as 1.234.567 and 0.5 as 0,5.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class LocaleTest : public IniStorageTest {
protected:
    void expect_locale_free() {
        store("coins", 1234567.25);
        store("highscore", 0.5);
        EXPECT_EQ(read_bytes(file()), sealed_text("[save]\ncoins=1234567.25\nhighscore=0.5\n"));
        EXPECT_EQ(load("coins"), 1234567.25);
        EXPECT_EQ(load("highscore"), 0.5);
        // Ends in a line break, so it counts as a whole copy and the backup, which has a good
        // coins, is not read instead.
        write_bytes(file(), "[save]\ncoins=0,5\n");
        EXPECT_EQ(load("coins"), unset);
    }
};

TEST_F(LocaleTest, IgnoresTheGlobalCppLocale) {
    // The locale owns the facet and deletes it. A locale built this way has no name, so making it
    // global leaves the C library's locale alone; the other locale test covers that one.
    std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    expect_locale_free();
    std::locale::global(before);
}

// Puts the C library's number locale back when the test ends, skipped or not.
class CNumericLocaleGuard {
public:
    // With null, setlocale only reports the current name, which is copied because a later
    // setlocale may overwrite the returned buffer.
    CNumericLocaleGuard() : before_(std::setlocale(LC_NUMERIC, nullptr)) {}
    ~CNumericLocaleGuard() { std::setlocale(LC_NUMERIC, before_.c_str()); }

private:
    std::string before_;
};

TEST_F(LocaleTest, IgnoresTheCLocale) {
    // Made before the loop, since a successful setlocale there changes the whole process, even for
    // a name that is then turned down.
    CNumericLocaleGuard guard;
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            comma = true;
            break;
        }
    }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    expect_locale_free();
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Every cut of a complete main copy, beside a complete backup, reads as one
// whole copy, never as a mix; and a cut copy never becomes the backup.
TEST_F(IniStorageTest, EveryCutOfTheMainCopyReadsTheBackupWhole) {
    store("coins", 1);
    store("highscore", 2);  // the backup now holds coins only
    storage.open("QV.dat");
    storage.write_string("save", "pname", "A NAME LONG ENOUGH TO BE CUT");
    storage.close();
    const std::string main = read_bytes(file());
    const std::string backup = read_bytes(file("QV.dat.bak"));
    ASSERT_NE(main, backup);
    // Runs from an empty file up to one lacking just its last byte, so a missing final line end
    // already counts as a cut.
    for (std::size_t cut = 0; cut < main.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        write_bytes(file(), main.substr(0, cut));
        write_bytes(file("QV.dat.bak"), backup);
        EXPECT_EQ(load("coins"), 1);
        EXPECT_EQ(load("highscore"), 2);  // the backup's value, never a default
        // pname is in the main copy alone. At cuts that fall after its line it could be read from
        // there, so the fallback shows that the two copies are not mixed.
        EXPECT_EQ(load_text("pname"), "<fallback>");
        store("jetpack", 1);
        EXPECT_EQ(read_bytes(file("QV.dat.bak")), backup) << "a cut copy was kept as the backup";
        EXPECT_EQ(load("highscore"), 2);
    }
}

TEST_F(IniStorageTest, CopiesOfOtherWritersAreTrustedByTheirLastLine) {
    // Both values are 1, which the main copies below do not use for these keys, so a 1 shows that
    // the backup was read.
    const std::string backup = sealed_text("[save]\ncoins=1\nhighscore=1\n");
    struct Case {
        const char* name;
        std::string main;
        double coins, highscore;
    };
    // A copy without the begin line is taken as whole when its last line is ended: highscore=7
    // without a line end could be the start of a longer number. A marked copy needs its end line
    // complete and on a line of its own, while lines after it do no harm.
    const Case cases[] = {
        {"an older build's copy", "[save]\ncoins=5\nhighscore=7\n", 5, 7},
        {"CRLF by hand", "[save]\r\ncoins=5\r\nhighscore=7\r\n", 5, 7},
        {"an older build's copy, cut in a key", "[save]\ncoins=5\nhighsc", 1, 1},
        {"an older build's copy, cut in a value", "[save]\ncoins=5\nhighscore=7", 1, 1},
        {"marked, with lines added after the end", sealed_text("[save]\ncoins=5\nhighscore=7\n") + "x=1\n", 5, 7},
        {"marked, edited by hand", sealed_text("[save]\ncoins=6\nhighscore=8\n"), 6, 8},
        {"marked, cut at a line end", std::string(save_begin_line) + "[save]\ncoins=5\n", 1, 1},
        {"marked, end line cut", std::string(save_begin_line) + "[save]\ncoins=5\n; end of save", 1, 1},
        {"marked, end line glued to a value", std::string(save_begin_line) + "[save]\ncoins=5; end of save file\n", 1,
         1},
        {"zeros where the tail was", std::string(save_begin_line) + "[save]\ncoins=5\n" + std::string(40, '\0'), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(file(), c.main);
        write_bytes(file("QV.dat.bak"), backup);
        EXPECT_EQ(load("coins"), c.coins);
        EXPECT_EQ(load("highscore"), c.highscore);
    }
}

TEST_F(IniStorageTest, ACutCopyIsStillReadWhenNoBetterOneExists) {
    struct Case {
        const char* name;
        std::string backup;  // "<none>": no backup file
    };
    const Case cases[] = {{"no backup", "<none>"}, {"a backup without a section", "junk\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file("QV.dat.bak"));
        if (c.backup != "<none>") write_bytes(file("QV.dat.bak"), c.backup);
        // Marked but without its end line, so it is a cut copy. With no usable backup its complete
        // lines are read rather than nothing, and highsc is passed over.
        write_bytes(file(), std::string(save_begin_line) + "[save]\ncoins=5\nhighsc");
        EXPECT_EQ(load("coins"), 5);
        store("jetpack", 1);
        EXPECT_EQ(load("coins"), 5);
        EXPECT_EQ(load("jetpack"), 1);
    }
}

// A file filled near the cap by another tool: the game's keys are still
// saved, and the foreign entries that no longer fit go, the last first.
TEST_F(IniStorageTest, ForeignEntriesGiveWayToTheGamesOwnKeysAtTheCap) {
    std::string body = "[save]\ncoins=5\n";
    std::size_t n = 0;
    while (body.size() < ini_max_file - 200) body += "foreign" + std::to_string(n++) + "=0123456789\n";
    body += "[extra]\nkept_by_the_game=1\n";
    write_bytes(file(), body);

    storage.open("QV.dat");
    // Asking for a key marks it as the game's own, and the mark outlasts the close: the save comes
    // after the next open, and this entry, the last in the file, survives it.
    EXPECT_EQ(storage.read_real("extra", "kept_by_the_game", unset), 1);
    storage.close();
    storage.open("QV.dat");
    EXPECT_EQ(storage.read_real("save", "coins", unset), 5);
    // These lines and the long pname add roughly a thousand bytes where fewer than 200 are free,
    // so entries have to go.
    for (int i = 0; i < 40; ++i) storage.write_real("save", "own" + std::to_string(i), 1e12 + i);
    EXPECT_TRUE(storage.write_string("save", "pname", std::string(256, 'N')));
    storage.close();

    const std::string text = read_bytes(file());
    // A file over the cap would be refused whole at the next open, so the writer has to stay
    // within it.
    EXPECT_LE(text.size(), ini_max_file);
    EXPECT_EQ(load("coins"), 5);
    EXPECT_EQ(load("own39"), 1e12 + 39);
    EXPECT_EQ(load_text("pname"), std::string(256, 'N'));
    storage.open("QV.dat");
    EXPECT_EQ(storage.read_real("extra", "kept_by_the_game", unset), 1);
    EXPECT_EQ(storage.read_real("save", "foreign0", unset), 123456789);  // the first foreign entries stay
    EXPECT_EQ(storage.read_real("save", "foreign" + std::to_string(n - 1), unset), unset);  // the last went
    storage.close();
    EXPECT_GT(text.size(), ini_max_file - 300);  // only as many went as had to
}

}  // namespace
}  // namespace qv
