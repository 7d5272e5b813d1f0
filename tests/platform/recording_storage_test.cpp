// Every write of the save file shows in the trace: each close of an open file,
// the one an open() makes of a file still open included, is one save_file event.
#include "platform/headless/recording_storage.hpp"

#include <gtest/gtest.h>

#include "platform/storage/ini_storage.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

using testing::read_bytes;
using testing::TempDir;

std::string arg(const PlatformEvent& e, const std::string& name) {
    for (const auto& [k, v] : e.args)
        if (k == name) return v;
    return "<none>";
}

TEST(RecordingStorage, EveryWriteOfTheFileIsOneEvent) {
    TempDir dir;
    IniStorage disk(dir.path());
    EventLog log;
    RecordingStorage storage(disk, log);

    storage.close();  // nothing open: nothing written, nothing to show
    EXPECT_TRUE(log.events().empty());

    storage.open("QV.dat");
    storage.write_real("save", "coins", 5);
    storage.open("QV.dat");  // closes, and so writes, the file still open
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].kind, "save_file");
    EXPECT_EQ(arg(log.events()[0], "wrote"), "coins");
    EXPECT_NE(read_bytes(dir.path() / "QV.dat").find("coins=5"), std::string::npos);

    EXPECT_EQ(storage.read_real("save", "coins", 0), 5);
    storage.close();
    storage.close();
    ASSERT_EQ(log.events().size(), 2u);
    EXPECT_EQ(arg(log.events()[1], "read"), "coins");
    EXPECT_EQ(arg(log.events()[1], "wrote"), "");
}

}  // namespace
}  // namespace qv
