#include "data/saver/Saver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>

#include "data/SaverTestEnvironment.h"
#include "data/UserData.h"
#include "data/saver/EncryptionUtils.h"
#include "data/saver/RecordIntegrity.h"
#include "platform/services/OtherProcessLock.h"

namespace brindlemoor::data {
namespace {

using Record = UserData::SaveData;
using RecordSaver = Saver<Record>;
using testing::SaverTestEnvironment;
using Call = brindlemoor::testing::FaultyFileCalls::Call;

const std::string Prefix = "[Saver`1<SaveData>] - ***: ";
const nlohmann::json Verbose = {{"debug", true}};

std::unique_ptr<RecordSaver> MakeSaver(SaverTestEnvironment& env) {
    return std::make_unique<RecordSaver>("data", "data.dat", UserData::DefaultRecord(), env.timers);
}

std::shared_ptr<Record> LoadWithFreshObjects(SaverTestEnvironment& env) {
    env.Restart("device-123");
    return MakeSaver(env)->Load();
}

SaveResult SaveNow(SaverTestEnvironment& env, RecordSaver& saver) {
    auto task = saver.Save();
    env.Pump();
    EXPECT_TRUE(task.IsDone());
    return task.IsDone() ? task.Result() : SaveResult{SaveResult::Status::Failed, "not done"};
}

// A record well into the game: what a damaged file must never silently turn into another one of.
std::shared_ptr<Record> MidGameRecord() {
    auto record = UserData::DefaultRecord();
    record->coins = 2350;
    record->mergeTimes = 41;
    record->gameplay->levelIndex = 87;
    record->gameplay->currentSkinIndex = 5;
    record->gameplay->hintsCount = 3;
    *record->mergeSlots = {{0, 0}, {3, 4}, {5, 9}, {2, 15}};
    *record->unlockedSkinIndexes = {0, 1, 2, 3, 4, 5, 6};
    return record;
}

bool SameRecord(const Record& a, const Record& b) {
    return serial::Encode(a) == serial::Encode(b);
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

    // The file is exactly the cipher text of the encoded record, its integrity value a field of the
    // record: no header, IV or checksum outside it, and a reader that knows no such field reads the
    // same record.
    const auto key =
        EncryptionUtils::DeriveKeyAndIv(crypto::Bytes{'d', 'e', 'v', 'i', 'c', 'e', '-', '1', '2', '3', 'q'},
                                        crypto::Bytes{2, 219, 219, 133});
    const crypto::Bytes file = env.ReadFile(env.SaveFile());
    EXPECT_EQ(file,
              crypto::Aes256CbcEncrypt(key.key, key.iv, RecordIntegrity::Seal(serial::ToJson(*loaded))));
    const auto plain = crypto::Aes256CbcDecrypt(key.key, key.iv, file);
    ASSERT_TRUE(plain.Ok());
    EXPECT_TRUE(SameRecord(serial::Decode<Record>(*plain.plain), *loaded));
    EXPECT_TRUE(env.KeptFiles().empty());
}

TEST(DataSaver, ARecordWithoutAnIntegrityValueLoadsAsBefore) {
    SaverTestEnvironment env;
    env.WriteFile(env.SaveFile(), EncryptionUtils::Encrypt(serial::Encode(*MidGameRecord())));
    EXPECT_TRUE(SameRecord(*MakeSaver(env)->Load(), *MidGameRecord()));
    EXPECT_TRUE(env.KeptFiles().empty());
}

// About one flip in sixteen of a mid-game record used to decode, with no error, to another record
// (all skins gone, level 87 back to 1): none may load as anything but the record itself.
TEST(DataSaver, NoSingleBitFlipLoadsAsAnotherRecord) {
    SaverTestEnvironment env;
    RecordSaver::Save(MidGameRecord(), env.SaveFile().string());
    const crypto::Bytes good = env.ReadFile(env.SaveFile());
    int different = 0;
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::filesystem::remove_all(env.SaveFile().parent_path());
        crypto::Bytes flipped = good;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        env.WriteFile(env.SaveFile(), flipped);
        const auto loaded = RecordSaver::Load(env.SaveFile().string());
        different += loaded && !SameRecord(*loaded, *MidGameRecord()) ? 1 : 0;
    }
    EXPECT_EQ(different, 0) << "of " << good.size() * 8 << " flips";
}

TEST(DataSaver, AnIntegrityValueThatDoesNotMatchMakesTheFileUnreadable) {
    SaverTestEnvironment env;
    nlohmann::json fields = serial::ToJson(*MidGameRecord());
    const crypto::Bytes honest = RecordIntegrity::Seal(fields);
    fields["coins"] = 999999;
    fields[RecordIntegrity::Field] = nlohmann::json::binary(crypto::Sha256(honest));
    env.WriteFile(env.SaveFile(), EncryptionUtils::Encrypt(serial::WriteCbor(fields)));
    EXPECT_EQ(MakeSaver(env)->Load()->coins, 0);
    EXPECT_TRUE(env.capture->Contains(log::Level::Error, "the integrity value does not match"));
    EXPECT_EQ(env.KeptFiles().size(), 1u);
}

TEST(DataSaver, WithoutAFileLoadsACopyOfTheDefault) {
    SaverTestEnvironment env("device-123", Verbose);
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
    SaverTestEnvironment env("device-123", Verbose);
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

// The save takes the record as it was at the end of the frame it was asked in; the worker never
// reads the live record (run under ThreadSanitizer, a read there would be reported).
TEST(DataSaver, ChangesWhileTheWriteRunsDoNotReachIt) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    auto task = saver->Save();
    saver->Data()->coins = 5;  // later in the same frame: part of the save
    env.Tick();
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

TEST(DataSaver, AFailedWriteIsReportedLoggedAndKeepsTheOldFile) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    saver->Data()->coins = 1;
    SaveNow(env, *saver);
    const crypto::Bytes before = env.ReadFile(env.SaveFile());

    saver->Data()->coins = 2;
    bool completed = false;
    env.files.Fail(Call::Rename, "data.dat", EIO);
    auto task = saver->Save([&] { completed = true; });
    env.Pump();
    ASSERT_TRUE(task.IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(task.Result().status, SaveResult::Status::Failed);
    EXPECT_FALSE(saver->LastSaveResult()->ReachedDisk());
    EXPECT_TRUE(env.capture->Contains(
        log::Level::Error, Prefix + "Save failed, the old file is kept. path=" + env.SaveFile().string()));
    EXPECT_EQ(env.ReadFile(env.SaveFile()), before);
    EXPECT_TRUE(env.KeptFiles().empty());  // no temporary file left behind

    env.files.Heal();
    EXPECT_TRUE(SaveNow(env, *saver).ReachedDisk());
    EXPECT_TRUE(saver->LastSaveResult()->ReachedDisk());
}

// The rename has put the new file in place; only its durability is in doubt, and the log and the
// result say exactly that.
TEST(DataSaver, AFolderThatCannotBeFlushedAfterTheRenameIsReportedTruthfully) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    SaveNow(env, *saver);
    saver->Data()->coins = 70;
    env.files.Fail(Call::Fsync, "/data", EIO);
    const SaveResult result = SaveNow(env, *saver);
    EXPECT_EQ(result.status, SaveResult::Status::NotFlushed);
    EXPECT_FALSE(result.ReachedDisk());
    EXPECT_FALSE(env.capture->Contains("Save failed, the old file is kept"));
    EXPECT_TRUE(env.capture->Contains(log::Level::Error, "Saved, but a power loss may still bring back"));
    env.files.Heal();
    EXPECT_EQ(LoadWithFreshObjects(env)->coins, 70);
}

TEST(DataSaver, TheFirstSaveFlushesTheFoldersItCreates) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    ASSERT_FALSE(std::filesystem::exists(env.SaveFile().parent_path()));
    SaveNow(env, *saver);
    EXPECT_GE(env.files.FolderFlushes(env.Root()), 1);  // the new data/ is in its parent for good
    EXPECT_GE(env.files.FolderFlushes(env.SaveFile().parent_path()), 1);
}

TEST(DataSaver, TheReplacedFileIsKeptAsThePreviousGeneration) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    for (const int coins : {1, 2, 3}) {
        saver->Data()->coins = coins;
        SaveNow(env, *saver);
    }
    EXPECT_EQ(RecordSaver::Load(env.PreviousFile().string())->coins, 2);
    EXPECT_EQ(LoadWithFreshObjects(env)->coins, 3);
    EXPECT_TRUE(env.KeptFiles().empty());

    RecordSaver::Delete(env.SaveFile().string());  // deleting a save takes both generations
    EXPECT_EQ(LoadWithFreshObjects(env)->coins, 0);
}

TEST(DataSaver, WithoutTheNewestFileThePreviousGenerationLoads) {
    SaverTestEnvironment env;
    RecordSaver::Save(MidGameRecord(), env.SaveFile().string());
    std::filesystem::rename(env.SaveFile(), env.PreviousFile());
    EXPECT_TRUE(SameRecord(*MakeSaver(env)->Load(), *MidGameRecord()));
    EXPECT_TRUE(env.capture->Contains(log::Level::Error,
                                      "Loaded the previous generation " + env.PreviousFile().string()));
}

// Each way storage can fail to give back data.dat, tried with and without a previous generation.
// The load always completes without blocking; the file is kept aside with a line saying why; the
// previous generation loads when there is one, else the default; later saves work.
TEST(DataSaver, AStoreThatCannotGiveTheFileBackIsKeptAsideAndTheLoadCompletes) {
    const struct {
        const char* name;
        const char* why;  // in the error line
        std::function<void(SaverTestEnvironment&)> spoil;
    } cases[] = {
        {"I/O error on reading", "Input/output error",
         [](SaverTestEnvironment& env) { env.files.Fail(Call::Read, "/data.dat", EIO); }},
        {"cannot be opened", "Permission denied",
         [](SaverTestEnvironment& env) { env.files.Fail(Call::Open, "/data.dat", EACCES); }},
        {"a FIFO", "it is a FIFO",
         [](SaverTestEnvironment& env) {
             std::filesystem::remove(env.SaveFile());
             ASSERT_EQ(::mkfifo(env.SaveFile().c_str(), 0644), 0);
         }},
        {"a link to /dev/zero", "it is a device",
         [](SaverTestEnvironment& env) {
             std::filesystem::remove(env.SaveFile());
             std::filesystem::create_symlink("/dev/zero", env.SaveFile());
         }},
        {"a link to a file of 1 GB", "larger than 1048576 bytes",
         [](SaverTestEnvironment& env) {
             std::filesystem::remove(env.SaveFile());
             const auto big = env.Root() / "big";
             std::ofstream(big).put('x');
             std::filesystem::resize_file(big, std::uintmax_t(1) << 30);  // sparse: no disk used
             std::filesystem::create_symlink(big, env.SaveFile());
         }},
        {"a folder", "it is a folder",
         [](SaverTestEnvironment& env) {
             std::filesystem::remove(env.SaveFile());
             std::filesystem::create_directories(env.SaveFile() / "inside");
         }},
    };
    for (const auto& c : cases) {
        for (const bool withPrevious : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (withPrevious ? ", with a previous generation" : ""));
            SaverTestEnvironment env;
            if (withPrevious) {
                RecordSaver::Save(MidGameRecord(), env.SaveFile().string());
            }
            RecordSaver::Save(UserData::DefaultRecord(), env.SaveFile().string());
            c.spoil(env);

            auto saver = MakeSaver(env);
            const auto loaded = saver->Load();
            env.files.Heal();
            EXPECT_TRUE(saver->Loaded());
            EXPECT_EQ(loaded->coins, withPrevious ? MidGameRecord()->coins : 0);
            EXPECT_TRUE(
                env.capture->Contains(log::Level::Error, "Unreadable save file " + env.SaveFile().string()));
            EXPECT_TRUE(env.capture->Contains(log::Level::Error, c.why));
            EXPECT_EQ(env.capture->Contains(log::Level::Error, "Loaded the previous generation"),
                      withPrevious);
            const auto kept = env.KeptFiles();
            ASSERT_GE(kept.size(), 1u);
            EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](const std::filesystem::path& file) {
                return file.filename().string().starts_with("data.dat.unreadable-");
            }));

            saver->Data()->coins = 12;
            EXPECT_TRUE(SaveNow(env, *saver).ReachedDisk());
            EXPECT_EQ(LoadWithFreshObjects(env)->coins, 12);
        }
    }
}

// A disk that fails a read once or twice and then gives the bytes must not demote the player to
// the previous generation (or to level 1): the read is tried again before the file is judged.
TEST(DataSaver, AReadThatFailsAndThenSucceedsLoadsTheNewestGeneration) {
    const struct {
        const char* name;
        Call call;
        int times;
    } cases[] = {
        {"EIO on one read", Call::Read, 1},
        {"EIO on two reads", Call::Read, 2},
        {"EIO on one open", Call::Open, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaverTestEnvironment env;
        RecordSaver::Save(UserData::DefaultRecord(), env.SaveFile().string());
        RecordSaver::Save(MidGameRecord(), env.SaveFile().string());
        env.files.Fail(c.call, "/data.dat", EIO, c.times);

        EXPECT_TRUE(SameRecord(*MakeSaver(env)->Load(), *MidGameRecord()));
        EXPECT_TRUE(env.KeptFiles().empty());
        EXPECT_FALSE(env.capture->Contains("Loaded the previous generation"));
        EXPECT_TRUE(env.capture->Contains(
            log::Level::Error,
            "read " + env.SaveFile().string() + " at attempt " + std::to_string(c.times + 1)));
    }
}

TEST(DataSaver, TheLogSaysWhichGenerationLoadedAndWhy) {
    SaverTestEnvironment env;
    RecordSaver::Save(MidGameRecord(), env.SaveFile().string());
    RecordSaver::Save(UserData::DefaultRecord(), env.SaveFile().string());
    env.files.Fail(Call::Read, "/data.dat", EIO);
    EXPECT_TRUE(SameRecord(*MakeSaver(env)->Load(), *MidGameRecord()));
    EXPECT_TRUE(env.capture->Contains(
        log::Level::Error, "Loaded the previous generation " + env.PreviousFile().string() + " because " +
                               env.SaveFile().string() +
                               " is unreadable (reading it failed: Input/output error (3 attempts))"));
}

// The previous generation is the way back when the newest breaks; finding it damaged only then
// would be too late to tell anyone.
TEST(DataSaver, ADamagedPreviousGenerationIsReportedWhileTheNewestLoads) {
    SaverTestEnvironment env;
    RecordSaver::Save(UserData::DefaultRecord(), env.SaveFile().string());
    RecordSaver::Save(MidGameRecord(), env.SaveFile().string());
    crypto::Bytes previous = env.ReadFile(env.PreviousFile());
    previous[previous.size() / 2] ^= 0x10;
    std::filesystem::remove(env.PreviousFile());
    env.WriteFile(env.PreviousFile(), previous);

    EXPECT_TRUE(SameRecord(*MakeSaver(env)->Load(), *MidGameRecord()));
    EXPECT_TRUE(
        env.capture->Contains(log::Level::Error, "Unreadable save file " + env.PreviousFile().string()));
    ASSERT_EQ(env.KeptFiles().size(), 1u);
    EXPECT_EQ(env.ReadFile(env.KeptFiles()[0]), previous);
}

TEST(DataSaver, WhenNoGenerationCanBeReadBothAreKeptAndTheDefaultUsed) {
    SaverTestEnvironment env;
    env.WriteFile(env.SaveFile(), crypto::Bytes(32, 1));
    env.WriteFile(env.PreviousFile(), crypto::Bytes(48, 2));
    EXPECT_EQ(MakeSaver(env)->Load()->coins, 0);
    EXPECT_EQ(env.KeptFiles().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(env.PreviousFile()));
}

TEST(DataSaver, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    SaverTestEnvironment env;
    env.WriteFile(env.SaveFile(), crypto::Bytes(32, 1));
    env.files.Fail(Call::RenameNoReplace, "/data.dat", EACCES);
    auto saver = MakeSaver(env);
    EXPECT_EQ(saver->Load()->coins, 0);
    EXPECT_EQ(SaveNow(env, *saver).status, SaveResult::Status::Refused);
    EXPECT_EQ(env.ReadFile(env.SaveFile()), crypto::Bytes(32, 1));
    EXPECT_TRUE(env.capture->Contains(log::Level::Error, "could not be moved aside"));
    EXPECT_TRUE(env.capture->Contains(log::Level::Error, "Save refused"));
}

// The log promises that a file it could not move aside is not overwritten; that must hold when
// the previous generation loaded instead of the default record too (each save used to replace one
// generation: the first the previous one, the next the kept file).
TEST(DataSaver, AnUnmovableUnreadableFileIsKeptWhenThePreviousGenerationLoads) {
    SaverTestEnvironment env;
    RecordSaver::Save(MidGameRecord(), env.SaveFile().string());
    RecordSaver::Save(UserData::DefaultRecord(), env.SaveFile().string());
    std::filesystem::remove(env.SaveFile());
    env.WriteFile(env.SaveFile(), crypto::Bytes(32, 1));
    const crypto::Bytes previous = env.ReadFile(env.PreviousFile());
    env.files.Fail(Call::RenameNoReplace, "/data.dat", EACCES);

    auto saver = MakeSaver(env);
    EXPECT_TRUE(SameRecord(*saver->Load(), *MidGameRecord()));
    for (int save = 1; save <= 2; ++save) {
        saver->Data()->coins += 1;
        EXPECT_EQ(SaveNow(env, *saver).status, SaveResult::Status::Refused);
    }
    EXPECT_EQ(env.ReadFile(env.SaveFile()), crypto::Bytes(32, 1));
    EXPECT_EQ(env.ReadFile(env.PreviousFile()), previous);
}

// Progress saved at once costs one write per frame however many events asked for it, and the
// write holds the record as it is at the end of that frame.
TEST(DataSaver, TheSavesOfOneFrameAreOneWrite) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    std::vector<tasks::Task<SaveResult>> saves;
    for (int event = 1; event <= 10; ++event) {
        saver->Data()->coins = event;
        saves.push_back(saver->Save());
    }
    env.Pump();
    EXPECT_EQ(env.Writes(), 1);
    for (auto& save : saves) {
        ASSERT_TRUE(save.IsDone());
        EXPECT_TRUE(save.Result().ReachedDisk());
    }
    EXPECT_EQ(LoadWithFreshObjects(env)->coins, 10);
}

// A tool that forgot the data folder's lock must not write beside a running game.
TEST(DataSaver, ASaverWritesNothingInAFolderAnotherProcessHolds) {
    SaverTestEnvironment env;
    RecordSaver::Save(MidGameRecord(), env.SaveFile().string());
    const crypto::Bytes before = env.ReadFile(env.SaveFile());
    env.Restart("device-123");  // this process lets go of the folder
    brindlemoor::testing::OtherProcessLock game(env.Root());

    RecordSaver saver("data", "data.dat", UserData::DefaultRecord(), env.timers);
    saver.SetData(UserData::DefaultRecord());
    const SaveResult result = SaveNow(env, saver);
    EXPECT_EQ(result.status, SaveResult::Status::Failed);
    EXPECT_NE(result.error.find("another Brindlemoor is already running with the data folder"),
              std::string::npos);
    EXPECT_EQ(env.ReadFile(env.SaveFile()), before);
    EXPECT_THROW(saver.Load(), services::DataFolderBusy);
}

// Reset forgets the settings and the cipher's key; a write still queued must not lose them midway.
TEST(DataSaver, ResetLetsTheQueuedWorkFinishFirst) {
    SaverTestEnvironment env;
    auto saver = MakeSaver(env);
    saver->Load();
    saver->Data()->coins = 8;
    auto task = saver->Save();
    env.Tick();  // the write is queued
    SaverBase::Reset();
    EXPECT_EQ(env.Writes(), 1);
    env.Pump();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(LoadWithFreshObjects(env)->coins, 8);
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
    SaverTestEnvironment env("device-123", {{"place", "Custom"}, {"customLocation", root}, {"debug", true}});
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
    SaverTestEnvironment env("device-123", Verbose);
    RecordSaver saver("data", "data.dat", nullptr, env.timers);
    EXPECT_EQ(saver.Load(), nullptr);
    EXPECT_TRUE(env.capture->Contains(log::Level::Error,
                                      Prefix + "Default data is null. path=" + env.SaveFile().string()));
    SaveNow(env, saver);  // saving no record writes nothing, rather than an empty file
    EXPECT_FALSE(std::filesystem::exists(env.SaveFile()));
}

}  // namespace
}  // namespace brindlemoor::data
