#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/UserData.h"
#include "merge/MergeManager.h"
#include "platform/input/InputQueue.h"
#include "platform/services/Platform.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::merge::testing {

// The merge board in a scene of the test world, seen by a main camera with a raycaster, with an
// event system on an input queue, over a player's record in a scratch data folder (written there
// before the board starts, when a test gives one).
class MergeBoardFixture : public ::testing::Test {
protected:
    using MergeSlotData = data::UserData::MergeSlotData;

    void SetUp() override;
    void TearDown() override;

    // Writes `bottles` as the saved board, then loads the record and the board's scene.
    void StartWith(const std::vector<MergeSlotData>& bottles, std::vector<std::int32_t> unlocked = {0},
                   int mergeTimes = 0);
    // As if the game started again: the scene and the record go, and both load afresh from the file.
    void Restart();
    // Loads the scene over a record whose load never completes.
    void StartBeforeTheRecordLoads();
    // The saved record, read afresh from the file once pending saves are written.
    std::shared_ptr<data::UserData::SaveData> Saved();

    // Runs frames until `condition` holds, letting the record's reads and writes finish between them.
    bool RunUntil(const std::function<bool()>& condition);
    // Presses the bottle on slot `from`, moves the finger in steps and lets go over slot `to`.
    void Drag(int from, int to);
    // The same without letting go; Release ends it.
    void Grab(int from, int to);
    void Release(int to);
    MergeUnit* UnitAt(int slot) const;
    // Levels by slot (-1 for an empty slot).
    std::vector<int> Board() const;
    // Record entries by position, sorted.
    std::vector<std::pair<int, int>> RecordByPosition(const data::UserData::SaveData& record) const;

    std::filesystem::path scratch;
    std::optional<services::ScopedPlatform> platform;
    std::unique_ptr<brindlemoor::testing::TestWorld> world;
    std::shared_ptr<data::UserData> userData;
    input::InputQueue input;
    std::optional<tasks::TaskScheduler> parkedLoad;
    MergeManager* board = nullptr;

    // For a suite's own objects in the board's scene, added after the board.
    virtual void AddToScene(engine::Scene& scene, engine::GameObject& camera);

private:
    void Pointer(input::InputEventKind kind, core::Vec3 at);
    void LoadScene();
};

}  // namespace brindlemoor::merge::testing
