#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "data/UserData.h"
#include "level/CameraOrthoZoomer.h"
#include "level/LevelManager.h"
#include "platform/input/InputQueue.h"
#include "platform/rx/Subscription.h"
#include "platform/services/Platform.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/views/Signals.h"
#include "puzzle/ColorUnit.h"

namespace brindlemoor::level::testing {

// A level scene on the test world: the camera with its framing, the controller with its bottle
// templates, the hint pointer and an event system on an input queue; the player's record in a scratch data
// folder, the game's palette and level seeds.
class LevelPlayFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Adds more to the level scene as it is built.
    virtual void AddToScene(engine::Scene&) {}

    // Runs frames until `condition` holds, giving workers (generation, hints) real time to finish.
    bool RunUntil(const std::function<bool()>& condition);
    // Starts level `number` and waits until it is on the board.
    void StartLevel(int number);
    // Taps bottle `index` through its button, as the event system would.
    void Tap(int index);
    GlassUnit& Glass(int index) const { return *manager->GlassInstaces().at(static_cast<size_t>(index)); }
    // The board as level records, for comparing layouts.
    std::vector<std::vector<puzzle::ColorUnit>> Layout() const;
    double Now() const { return world->Time().time; }
    // Whether the in-level buttons may be used, as far as the board goes: no pour or undo runs.
    bool ButtonsInteractable() const;

    std::filesystem::path scratch;
    std::optional<services::ScopedPlatform> platform;
    std::unique_ptr<brindlemoor::testing::TestWorld> world;
    std::shared_ptr<data::UserData> userData;
    std::shared_ptr<views::Signals> signals = std::make_shared<views::Signals>();
    input::InputQueue input;
    LevelManager* manager = nullptr;
    CameraOrthoZoomer* zoomer = nullptr;
    render::SpriteRenderer* hintPointer = nullptr;
    std::vector<rx::Subscription> subscriptions;
    std::vector<puzzle::ColorUnit> palette;
};

}  // namespace brindlemoor::level::testing
