#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/services/AtomicFile.h"
#include "platform/services/FaultyFileCalls.h"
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

using Call = testing::FaultyFileCalls::Call;

TEST(AtomicFileTest, ReadingGivesARegularFileUpToTheCapAndNamesEveryOtherCase) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        FileRead::Status status;
        const char* problem;
    } cases[] = {
        {"missing", [](const std::filesystem::path&) {}, FileRead::Status::Missing, "no such file"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         FileRead::Status::NotAFile, "it is a folder"},
        {"a FIFO", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0644); },
         FileRead::Status::NotAFile, "it is a FIFO"},
        {"a link to /dev/zero",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         FileRead::Status::NotAFile, "it is a device"},
        {"over the cap", [](const std::filesystem::path& f) { std::ofstream(f) << std::string(101, 'x'); },
         FileRead::Status::TooLarge, "larger than 100 bytes"},
        {"at the cap", [](const std::filesystem::path& f) { std::ofstream(f) << std::string(100, 'x'); },
         FileRead::Status::Read, ""},
        {"empty", [](const std::filesystem::path& f) { std::ofstream{f}; }, FileRead::Status::Read, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchFolder dir;
        c.make(dir / "file");
        const FileRead read = ReadWholeFile(dir / "file", 100);
        EXPECT_EQ(read.status, c.status);
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
        if (read.Ok()) {
            EXPECT_EQ(read.bytes, ReadText(dir / "file"));
        }
    }
}

TEST(AtomicFileTest, AnIoErrorIsNotTakenForMissingOrDamagedContent) {
    testing::ScratchFolder dir;
    WriteFileAtomically(dir / "file", "intact");
    testing::FaultyFileCalls calls;
    ScopedFileCalls use(calls);
    calls.Fail(Call::Read, "/file", EIO);
    const FileRead read = ReadWholeFile(dir / "file", 100);
    EXPECT_EQ(read.status, FileRead::Status::IoError);
    EXPECT_NE(read.problem.find("Input/output error"), std::string::npos);
}

TEST(AtomicFileTest, TheReplacedContentBecomesThePreviousGeneration) {
    testing::ScratchFolder dir;
    WriteFileAtomically(dir / "file", "first", dir / "file.previous");
    EXPECT_FALSE(std::filesystem::exists(dir / "file.previous"));
    WriteFileAtomically(dir / "file", "second", dir / "file.previous");
    WriteFileAtomically(dir / "file", "third", dir / "file.previous");
    EXPECT_EQ(ReadText(dir / "file"), "third");
    EXPECT_EQ(ReadText(dir / "file.previous"), "second");
    EXPECT_EQ(FilesIn(dir.Path()), 2);
}

TEST(AtomicFileTest, AFailedRenameKeepsBothGenerations) {
    testing::ScratchFolder dir;
    WriteFileAtomically(dir / "file", "first", dir / "file.previous");
    WriteFileAtomically(dir / "file", "second", dir / "file.previous");
    testing::FaultyFileCalls calls;
    ScopedFileCalls use(calls);
    calls.Fail(Call::Rename, "/file", EIO);
    EXPECT_THROW(WriteFileAtomically(dir / "file", "third", dir / "file.previous"), std::system_error);
    EXPECT_EQ(ReadText(dir / "file"), "second");
    EXPECT_EQ(ReadText(dir / "file.previous"), "second");  // still a whole earlier content
    RemoveUnfinishedWrites(dir / "file");
    EXPECT_EQ(FilesIn(dir.Path()), 2);
}

TEST(AtomicFileTest, AFolderFlushFailureAfterTheRenameSaysTheNewFileIsInPlace) {
    testing::ScratchFolder dir;
    std::filesystem::create_directory(dir / "saves");
    testing::FaultyFileCalls calls;
    ScopedFileCalls use(calls);
    calls.Fail(Call::Fsync, "/saves", EIO);
    try {
        WriteFileAtomically(dir / "saves" / "file", "new");
        ADD_FAILURE() << "no error";
    } catch (const FolderNotFlushed& error) {
        EXPECT_NE(std::string(error.what()).find("is in place"), std::string::npos);
    }
    EXPECT_EQ(ReadText(dir / "saves" / "file"), "new");
}

TEST(AtomicFileTest, CreatedFoldersAreFlushedIntoTheirParents) {
    testing::ScratchFolder dir;
    testing::FaultyFileCalls calls;
    ScopedFileCalls use(calls);
    CreateFoldersDurably(dir / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
    EXPECT_EQ(calls.FolderFlushes(dir.Path()), 1);
    EXPECT_EQ(calls.FolderFlushes(dir / "a"), 1);
    CreateFoldersDurably(dir / "a" / "b");  // nothing to do
    EXPECT_EQ(calls.FolderFlushes(dir.Path()), 1);
}

TEST(AtomicFileTest, KeepingAsideNeverReplacesAndMovesAnything) {
    testing::ScratchFolder dir;
    std::ofstream(dir / "file") << "one";
    const auto first = KeepAside(dir / "file", "unreadable");
    std::filesystem::create_directory(dir / "file");
    const auto second = KeepAside(dir / "file", "unreadable");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.filename().string().starts_with("file.unreadable-"));
    EXPECT_EQ(ReadText(first), "one");
    EXPECT_TRUE(std::filesystem::is_directory(second));
    EXPECT_FALSE(std::filesystem::exists(dir / "file"));
    EXPECT_THROW(KeepAside(dir / "file", "unreadable"), std::system_error);
}

}  // namespace
}  // namespace brindlemoor::services
