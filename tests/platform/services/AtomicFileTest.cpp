#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/services/AtomicFile.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::services {
namespace {

using testing::ReadText;

int FilesIn(const std::filesystem::path& dir) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++count;
    }
    return count;
}

TEST(AtomicFileTest, WriteReplacesTheContentAndLeavesNoTemporaryFile) {
    testing::ScratchFolder dir;
    WriteFileAtomically(dir / "file", "old");
    WriteFileAtomically(dir / "file", std::string("new\0bytes", 9));

    EXPECT_EQ(ReadText(dir / "file"), std::string("new\0bytes", 9));
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(AtomicFileTest, AFailedWriteThrowsAndKeepsTheOldFile) {
    testing::ScratchFolder dir;
    WriteFileAtomically(dir / "file", "old");
    std::filesystem::create_directory(dir / "blocker");

    EXPECT_THROW(WriteFileAtomically(dir / "missing-folder" / "file", "x"), std::system_error);
    EXPECT_THROW(WriteFileAtomically(dir / "blocker", "x"),
                 std::system_error);  // cannot rename over a folder
    EXPECT_EQ(ReadText(dir / "file"), "old");
    EXPECT_EQ(FilesIn(dir.Path()), 2);
}

TEST(AtomicFileTest, CreateWritesOnlyWhenTheFileIsNew) {
    testing::ScratchFolder dir;
    EXPECT_TRUE(CreateFileAtomically(dir / "file", "first"));
    EXPECT_FALSE(CreateFileAtomically(dir / "file", "second"));

    EXPECT_EQ(ReadText(dir / "file"), "first");
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

}  // namespace
}  // namespace brindlemoor::services
