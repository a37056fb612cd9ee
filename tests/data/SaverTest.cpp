#include "data/saver/Saver.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "data/SaverTestEnvironment.h"
#include "data/UserData.h"
#include "data/saver/EncryptionUtils.h"

namespace brindlemoor::data {
namespace {

using Record = UserData::SaveData;
using RecordSaver = Saver<Record>;
using testing::SaverTestEnvironment;

const std::string Prefix = "[Saver`1<SaveData>] - ***: ";

std::unique_ptr<RecordSaver> MakeSaver(SaverTestEnvironment& env) {
    return std::make_unique<RecordSaver>("data", "data.dat", UserData::DefaultRecord(), env.timers);
}

std::shared_ptr<Record> LoadWithFreshObjects(SaverTestEnvironment& env) {
    env.Restart("device-123");
    return MakeSaver(env)->Load();
}

void SaveNow(SaverTestEnvironment& env, RecordSaver& saver) {
    auto task = saver.Save();
    env.Pump();
    ASSERT_TRUE(task.IsDone());
}

TEST(DataSaver, ASavedRecordLoadsWithFreshObjects) {
    SaverTestEnvironment env;
    {
        auto saver = MakeSaver(env);
        saver->Load();
        saver->Data()->coins = 77;
        saver->Data()->gameplay->levelIndex = 12;
        saver->Data()->mergeSlots->push_back({4, 9});
        SaveNow(env, *saver);
    }
    const auto loaded = LoadWithFreshObjects(env);
    EXPECT_EQ(loaded->coins, 77);
    EXPECT_EQ(loaded->gameplay->levelIndex, 12);
    ASSERT_EQ(loaded->mergeSlots->size(), 2u);
    EXPECT_EQ((*loaded->mergeSlots)[1].positionIndex, 9);

    // The file is exactly the cipher text of the encoded record: no header, IV or checksum.
    const auto key =
        EncryptionUtils::DeriveKeyAndIv(crypto::Bytes{'d', 'e', 'v', 'i', 'c', 'e', '-', '1', '2', '3', 'q'},
                                        crypto::Bytes{2, 219, 219, 133});
    EXPECT_EQ(env.ReadFile(env.SaveFile()),
              crypto::Aes256CbcEncrypt(key.key, key.iv, serial::Encode(*loaded)));
    EXPECT_TRUE(env.KeptFiles().empty());
}

TEST(DataSaver, WithoutAFileLoadsACopyOfTheDefault) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    const auto loaded = saver->Load();
    EXPECT_TRUE(saver->Loaded());
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded, saver->DefaultData());
    loaded->unlockedSkinIndexes->push_back(3);
    EXPECT_EQ(saver->DefaultData()->unlockedSkinIndexes->size(), 1u);
    EXPECT_TRUE(env.capture->Contains(Prefix + "Saver.Init " + env.Root().string()));
    EXPECT_TRUE(env.capture->Contains(Prefix + "Loading default data. path=" + env.SaveFile().string()));
    EXPECT_FALSE(env.capture->Contains("Load:"));
    EXPECT_FALSE(std::filesystem::exists(env.SaveFile()));
}

TEST(DataSaver, ADebugOffSaverWritesNoInformationLines) {
    SaverTestEnvironment env("device-123", {{"debug", false}});
    auto saver = MakeSaver(env);
    saver->Load();
    SaveNow(env, *saver);
    EXPECT_TRUE(std::filesystem::exists(env.SaveFile()));
    EXPECT_TRUE(env.capture->Entries().empty());
}

TEST(DataSaver, AnUnreadableFileIsKeptAsideAndTheDefaultUsed) {
    SaverTestEnvironment env;
    crypto::Bytes good;
    crypto::Bytes foreign;
    {
        auto saver = MakeSaver(env);
        saver->Load();
        saver->Data()->coins = 500;
        SaveNow(env, *saver);
        good = env.ReadFile(env.SaveFile());
        env.Restart("device-456");
        auto other = MakeSaver(env);
        other->SetData(UserData::DefaultRecord());
        SaveNow(env, *other);
        foreign = env.ReadFile(env.SaveFile());
    }
    const crypto::Bytes notCbor = EncryptionUtils::Encrypt(crypto::Bytes{'h', 'i'});
    const crypto::Bytes wrongShape =
        EncryptionUtils::Encrypt(serial::WriteCbor(nlohmann::json{{"coins", "all"}}));
    const struct {
        const char* name;
        crypto::Bytes bytes;
    } cases[] = {
        {"another device's file", foreign},
        {"truncated", crypto::Bytes(good.begin(), good.end() - 5)},
        {"one block short", crypto::Bytes(good.begin(), good.end() - 16)},
        {"garbage", crypto::Bytes(64, 0xA7)},
        {"empty", {}},
        {"not an encoding", notCbor},
        {"wrong field type", wrongShape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.Restart("device-456");  // the foreign file came from device-123's point of view
        env.Restart("device-123");
        std::filesystem::remove_all(env.SaveFile().parent_path());
        env.WriteFile(env.SaveFile(), c.bytes);
        env.capture.Sink().Clear();

        auto saver = MakeSaver(env);
        const auto loaded = saver->Load();
        EXPECT_EQ(loaded->coins, 0);
        EXPECT_EQ(loaded->mergeSlots->size(), 1u);
        EXPECT_TRUE(env.capture->Contains(log::Level::Error,
                                          Prefix + "Loaded data is null. path=" + env.SaveFile().string()));

        const auto kept = env.KeptFiles();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(kept[0].filename().string().find("data.dat.unreadable-"), std::string::npos);
        EXPECT_EQ(env.ReadFile(kept[0]), c.bytes);
        EXPECT_TRUE(env.capture->Contains(log::Level::Error, "kept as " + kept[0].string()));
        EXPECT_FALSE(std::filesystem::exists(env.SaveFile()));

        SaveNow(env, *saver);  // the next save writes a new file and leaves the kept one alone
        EXPECT_TRUE(std::filesystem::exists(env.SaveFile()));
        EXPECT_EQ(env.ReadFile(kept[0]), c.bytes);
    }
}

TEST(DataSaver, LoadingRemovesWritesCutShortByACrash) {
    SaverTestEnvironment env;
    env.WriteFile(env.SaveFile().string() + ".tmp-a1B2c3", crypto::Bytes(40, 7));
    env.WriteFile(env.SaveFile().string() + ".unreadable-20261222T000000Z", crypto::Bytes(16, 1));
    env.WriteFile(env.SaveFile().parent_path() / "other.dat.tmp-x", crypto::Bytes(3, 1));
    MakeSaver(env)->Load();
    const auto kept = env.KeptFiles();
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(env.SaveFile().string() + ".tmp-a1B2c3"));
}

TEST(DataSaver, DelayedSavesOfABurstCoalesce) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    saver->SaveDelayed();
    env.AdvanceTo(0.4);
    saver->SaveDelayed();
    env.AdvanceTo(0.8);
    saver->SaveDelayed();
    env.AdvanceTo(0.9);
    saver->Data()->coins = 9;  // changes up to the write are in it
    env.AdvanceTo(0.999);
    EXPECT_EQ(env.Writes(), 0);
    env.AdvanceTo(1.0);
    EXPECT_EQ(env.Writes(), 1);
    EXPECT_EQ(LoadWithFreshObjects(env)->coins, 9);

    env.AdvanceTo(1.2);
    saver->SaveDelayed();
    env.AdvanceTo(2.199);
    EXPECT_EQ(env.Writes(), 1);
    env.AdvanceTo(2.2);
    EXPECT_EQ(env.Writes(), 2);
    env.AdvanceTo(10);
    EXPECT_EQ(env.Writes(), 2);
}

TEST(DataSaver, AnImmediateSaveCancelsThePendingDelayedOne) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    saver->SaveDelayed();
    env.AdvanceTo(0.5);
    int completions = 0;
    auto task = saver->Save([&] { ++completions; });
    EXPECT_FALSE(saver->HasPendingSave());
    env.AdvanceTo(5);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(env.Writes(), 1);
}

TEST(DataSaver, FlushPendingWritesThePendingSaveAtOnce) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    saver->FlushPending();
    env.Pump();
    EXPECT_EQ(env.Writes(), 0);  // nothing pending, nothing written

    saver->Data()->coins = 31;
    saver->SaveDelayed();
    saver->FlushPending();
    SaverBase::WaitForPendingWork();
    EXPECT_EQ(env.Writes(), 1);
    EXPECT_EQ(LoadWithFreshObjects(env)->coins, 31);
    env.AdvanceTo(5);
    EXPECT_EQ(env.Writes(), 1);
}

TEST(DataSaver, DestroyingTheSaverWritesItsPendingSave) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    saver->Data()->coins = 12;
    saver->SaveDelayed();
    env.AdvanceTo(0.5);
    saver.reset();  // the component owning it went away within the second
    SaverBase::WaitForPendingWork();
    EXPECT_EQ(env.Writes(), 1);
    EXPECT_EQ(LoadWithFreshObjects(env)->coins, 12);
}

TEST(DataSaver, ALoadDoesNotTakeAWriteThatIsStillRunningForAnUnfinishedOne) {
    SaverTestEnvironment env;
    auto writer = MakeSaver(env);
    writer->Load();
    for (int round = 1; round <= 20; ++round) {
        writer->Data()->coins = round;
        auto save = writer->Save();
        MakeSaver(env)->Load();  // another saver of the file loads while the write may still run
        env.Pump();
        ASSERT_TRUE(save.IsDone());
    }
    EXPECT_FALSE(env.capture->Contains(log::Level::Error, "Save failed"));
    EXPECT_EQ(LoadWithFreshObjects(env)->coins, 20);
}

// The save takes the record as it was when asked; the worker never reads the live record (run
// under ThreadSanitizer, a read there would be reported).
TEST(DataSaver, ChangesWhileTheWriteRunsDoNotReachIt) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    saver->Data()->coins = 5;
    auto task = saver->Save();
    for (int i = 0; i < 2000; ++i) {
        saver->Data()->coins = 1000 + i;
        saver->Data()->mergeSlots->push_back({i % 16, i % 16});
    }
    env.Pump();
    ASSERT_TRUE(task.IsDone());
    const auto saved = LoadWithFreshObjects(env);
    EXPECT_EQ(saved->coins, 5);
    EXPECT_EQ(saved->mergeSlots->size(), 1u);
}

TEST(DataSaver, LoadAsyncCompletesOnTheMainThread) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    std::thread::id completedOn;
    std::shared_ptr<Record> given;
    auto task = saver->LoadAsync([&](const std::shared_ptr<Record>& record) {
        completedOn = std::this_thread::get_id();
        given = record;
    });
    SaverBase::WaitForPendingWork();
    EXPECT_FALSE(given);  // not before the main thread's next tick
    EXPECT_FALSE(saver->Loaded());
    env.Pump();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(given, saver->Data());
    EXPECT_EQ(task.Result(), given);
    EXPECT_TRUE(saver->Loaded());
}

// Makes every write beyond a few bytes fail, for the whole process, while it lives.
class FileSizeLimit {
public:
    FileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        ::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    sighandler_t previousHandler;
};

TEST(DataSaver, AFailedWriteIsLoggedAndKeepsTheOldFile) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    saver->Data()->coins = 1;
    SaveNow(env, *saver);
    const crypto::Bytes before = env.ReadFile(env.SaveFile());

    saver->Data()->coins = 2;
    bool completed = false;
    {
        FileSizeLimit limit;
        auto task = saver->Save([&] { completed = true; });
        SaverBase::WaitForPendingWork();
    }
    env.Pump();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(env.capture->Contains(
        log::Level::Error, Prefix + "Save failed, the old file is kept. path=" + env.SaveFile().string()));
    EXPECT_EQ(env.ReadFile(env.SaveFile()), before);
    EXPECT_TRUE(env.KeptFiles().empty());  // no temporary file left behind
}

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

TEST(DataSaver, AFileWhoseBytesCannotBeReadIsKeptAside) {
    if (RunningAsRoot()) {
        GTEST_SKIP() << "file permissions do not stop root";
    }
    SaverTestEnvironment env;
    env.WriteFile(env.SaveFile(), crypto::Bytes(32, 1));
    ::chmod(env.SaveFile().c_str(), 0);
    auto saver = MakeSaver(env);
    EXPECT_EQ(saver->Load()->coins, 0);
    ASSERT_EQ(env.KeptFiles().size(), 1u);
}

TEST(DataSaver, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    if (RunningAsRoot()) {
        GTEST_SKIP() << "file permissions do not stop root";
    }
    SaverTestEnvironment env;
    env.WriteFile(env.SaveFile(), crypto::Bytes(32, 1));
    ::chmod(env.SaveFile().parent_path().c_str(), 0555);
    auto saver = MakeSaver(env);
    EXPECT_EQ(saver->Load()->coins, 0);
    SaveNow(env, *saver);
    ::chmod(env.SaveFile().parent_path().c_str(), 0755);
    EXPECT_EQ(env.ReadFile(env.SaveFile()), crypto::Bytes(32, 1));
    EXPECT_TRUE(env.capture->Contains(log::Level::Error, "Save refused"));
}

TEST(DataSaver, PathsAreBelowTheRoot) {
    SaverTestEnvironment env("device-123", {{"place", "Custom"}, {"customLocation", "/r"}});
    EXPECT_EQ(RecordSaver::FullPath("data", "data.dat"), "/r/data/data.dat");
    EXPECT_EQ(RecordSaver::FullPath("x"), "/r/x");
    EXPECT_EQ(SaverBase::PersistantDataPath(), "/r");
}

TEST(DataSaver, DeleteAllSavesRemovesTheRootAndToleratesItsAbsence) {
    const std::string root =
        (std::filesystem::temp_directory_path() / "brindlemoor-saver-delete-test").string();
    SaverTestEnvironment env("device-123", {{"place", "Custom"}, {"customLocation", root}});
    auto saver = std::make_unique<RecordSaver>("data", "data.dat", UserData::DefaultRecord(), env.timers);
    saver->Load();
    SaveNow(env, *saver);
    ASSERT_TRUE(std::filesystem::exists(root + "/data/data.dat"));
    RecordSaver::DeleteAllSaves();
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_NO_THROW(RecordSaver::DeleteAllSaves());
    EXPECT_TRUE(env.capture->Contains(Prefix + "DeleteAllSaves at path: " + root));
}

TEST(DataSaver, NoDefaultRecordIsReported) {
    SaverTestEnvironment env;
    RecordSaver saver("data", "data.dat", nullptr, env.timers);
    EXPECT_EQ(saver.Load(), nullptr);
    EXPECT_TRUE(env.capture->Contains(log::Level::Error,
                                      Prefix + "Default data is null. path=" + env.SaveFile().string()));
    SaveNow(env, saver);  // saving no record writes nothing, rather than an empty file
    EXPECT_FALSE(std::filesystem::exists(env.SaveFile()));
}

}  // namespace
}  // namespace brindlemoor::data
