#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "platform/log/CaptureSink.h"
#include "platform/services/Device.h"
#include "platform/services/FaultyFileCalls.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::services {
namespace {

using testing::WriteText;

// Sets an environment variable for its lifetime, then restores the old value.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variableName, const std::string& value) : name(variableName) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(SystemDeviceTest, AFifoAsTheIdentifierFileNeverBlocksTheStart) {
    testing::ScratchFolder dir;
    ASSERT_EQ(::mkfifo((dir / SystemDevice::IdentifierFileName).c_str(), 0644), 0);
    log::ScopedCapture capture;
    const std::string id = SystemDevice(dir.Path(), dir / "no-machine-id").UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(SystemDevice(dir.Path(), dir / "no-machine-id").UniqueIdentifier(), id);
}

// Reading it as empty would replace the identifier, and no save of this installation would decrypt.
TEST(SystemDeviceTest, AnIoErrorOnTheIdentifierIsAnErrorNotANewIdentifier) {
    testing::ScratchFolder dir;
    WriteText(dir / SystemDevice::IdentifierFileName, "0123456789abcdef0123456789abcdef\n");
    testing::FaultyFileCalls calls;
    ScopedFileCalls use(calls);
    calls.Fail(testing::FaultyFileCalls::Call::Read, SystemDevice::IdentifierFileName, EIO);
    EXPECT_THROW(SystemDevice(dir.Path(), dir / "no-machine-id").UniqueIdentifier(), std::runtime_error);
    calls.Heal();
    EXPECT_EQ(SystemDevice(dir.Path(), dir / "no-machine-id").UniqueIdentifier(),
              "0123456789abcdef0123456789abcdef");
}

TEST(SystemDeviceTest, DataFolderFollowsTheExplicitSettingThenTheEnvironment) {
    testing::ScratchFolder dir;
    ScopedEnvironment environment("BRINDLEMOOR_DATA_DIR", (dir / "from-env").string());

    EXPECT_EQ(SystemDevice(dir / "explicit").PersistentDataPath(), dir / "explicit");
    EXPECT_EQ(SystemDevice().PersistentDataPath(), dir / "from-env");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "from-env"));  // made on first use
}

TEST(SystemDeviceTest, UsesTheMachineIdWhereThereIsOne) {
    testing::ScratchFolder dir;
    WriteText(dir / "machine-id", "3d1219c7c4c5404aaa1f6d2a48adfda4\n");

    SystemDevice device(dir / "data", dir / "machine-id");

    EXPECT_EQ(device.UniqueIdentifier(), "3d1219c7c4c5404aaa1f6d2a48adfda4");
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / SystemDevice::IdentifierFileName));
}

TEST(SystemDeviceTest, WithoutMachineIdARandomIdentifierIsCreatedOnceAndKept) {
    testing::ScratchFolder dir;
    WriteText(dir / "empty-machine-id", "\n");

    std::string first = SystemDevice(dir / "data", dir / "empty-machine-id").UniqueIdentifier();
    std::string again = SystemDevice(dir / "data", dir / "no-such-file").UniqueIdentifier();
    std::string elsewhere = SystemDevice(dir / "other", dir / "no-such-file").UniqueIdentifier();

    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(again, first);  // a later run reads the kept one back
    EXPECT_NE(elsewhere, first);
    std::ifstream kept(dir / "data" / SystemDevice::IdentifierFileName);
    std::string stored;
    kept >> stored;
    EXPECT_EQ(stored, first);
}

TEST(SystemDeviceTest, ThreadsAndDevicesCreatingTheIdentifierAtOnceAgreeOnOne) {
    testing::ScratchFolder dir;
    SystemDevice shared(dir / "data", dir / "no-such-file");
    std::vector<std::string> ids(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        threads.emplace_back([&, i] {
            // Half share one device, half are separate devices over the same folder (like processes).
            ids[i] = i % 2 == 0 ? shared.UniqueIdentifier()
                                : SystemDevice(dir / "data", dir / "no-such-file").UniqueIdentifier();
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& id : ids) {
        EXPECT_EQ(id, ids[0]);
    }
}

TEST(SystemDeviceTest, AnEmptyIdentifierFileIsReplacedByANewIdentifier) {
    testing::ScratchFolder dir;
    std::filesystem::create_directories(dir / "data");
    WriteText(dir / "data" / SystemDevice::IdentifierFileName, "");

    log::ScopedCapture capture;

    std::string id = SystemDevice(dir / "data", dir / "no-such-file").UniqueIdentifier();

    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(capture->Contains(log::Level::Error, "is empty; writing a new identifier"));
    EXPECT_EQ(SystemDevice(dir / "data", dir / "no-such-file").UniqueIdentifier(), id);
}

// The log names what is wrong with a file that names no installation: a FIFO is not "empty".
TEST(SystemDeviceTest, AnIdentifierFileThatNamesNoInstallationIsReplacedSayingWhy) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* logged;
    } cases[] = {
        {"empty", [](const std::filesystem::path& file) { WriteText(file, " \n"); }, "is empty"},
        {"a FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "is not usable (it is a FIFO, not a file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchFolder dir;
        c.make(dir / SystemDevice::IdentifierFileName);
        log::ScopedCapture capture;
        const std::string id = SystemDevice(dir.Path(), dir / "no-machine-id").UniqueIdentifier();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_TRUE(
            capture->Contains(log::Level::Error, std::string(c.logged) + "; writing a new identifier"));
        EXPECT_EQ(std::string(c.name) == "empty", capture->Contains("is empty"));
    }
}

TEST(SystemDeviceTest, TheDataFolderIsCreatedDurablyAndUnfinishedIdentifierWritesAreRemoved) {
    testing::ScratchFolder dir;
    testing::FaultyFileCalls calls;
    ScopedFileCalls use(calls);
    SystemDevice device(dir / "a" / "b", dir / "no-machine-id");
    EXPECT_EQ(device.PersistentDataPath(), dir / "a" / "b");
    EXPECT_GE(calls.FolderFlushes(dir.Path()), 1);  // the new "a" is in its parent for good
    EXPECT_GE(calls.FolderFlushes(dir / "a"), 1);

    const std::filesystem::path leftover =
        dir / "a" / "b" / (std::string(SystemDevice::IdentifierFileName) + ".tmp-Kx81aQ2z");
    WriteText(leftover, "0123");  // a write a kill cut short
    device.UniqueIdentifier();
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

}  // namespace
}  // namespace brindlemoor::services
