#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AppodealSimplifier.h"
#include "ads/AppodealSimplifierConfigInitializer.h"
#include "app/GameSession.h"
#include "app/HeadlessSettings.h"
#include "data/saver/SaverBase.h"
#include "platform/audio/SamplePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/Device.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::app {
namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// The game, headless on a fresh data folder, playing a script; `cover` lays a sheet over the bottom
// of the screen, where the in-level buttons are.
Outcome Play(const std::string& text, bool cover) {
    brindlemoor::testing::ScratchFolder folder;
    const services::ScopedPlatform platform{services::PlatformServices{
        .device = std::make_shared<services::FakeDevice>("scenario-tests", folder.Path())}};
    // Without ads, as the game's own scripts run unless they ask: no consent dialog covers the game.
    ads::AppodealSimplifier::ResetForTests();
    ads::AppodealSimplifierConfigInitializer::SetOverride({{"sdk", "none"}});
    sdl::SdlHost host{Headless()};
    const ScenarioScript script = ParseScenario(text);
    Outcome outcome;
    {
        GameSession session(host, Assets, std::make_shared<audio::SilentSamplePlayer>(),
                            [cover](engine::Scene& scene) {
                                if (!cover) {
                                    return;
                                }
                                auto& canvas = scene.CreateObject("Cover");
                                canvas.AddComponent<ui::CanvasScaler>();
                                canvas.AddComponent<ui::Canvas>().SetSortingOrder(10);
                                auto& sheet = canvas.AddChild("Sheet");
                                auto& rect = sheet.AddComponent<ui::RectTransform>();
                                rect.SetAnchors({0, 0}, {1, 0.2f});
                                rect.SetSizeDelta({0, 0});
                                sheet.AddComponent<ui::Image>();
                            });
        ::testing::internal::CaptureStdout();
        outcome.exitCode = ScenarioRunner(session, script, true).Run();
        outcome.output = ::testing::internal::GetCapturedStdout();
    }
    data::SaverBase::WaitForPendingWork();
    data::SaverBase::Reset();
    ads::AppodealSimplifier::ResetForTests();
    return outcome;
}

const char* const TapTheHint =
    "wait-idle\ntap Main/Play\nwait-idle\n# the hint, once the board is still\ntap Game/Hint\nwait-idle\n";

TEST(ScenarioRunner, ATapOnACoveredButtonFailsOnItsLineNamingWhatWasHit) {
    const Outcome covered = Play(TapTheHint, true);
    EXPECT_EQ(covered.exitCode, 1);
    EXPECT_NE(
        covered.output.find("script: FAILED line 5: expected button Game/Hint under the tap at (540, 1800), "
                            "saw \"Cover/Sheet\""),
        std::string::npos)
        << covered.output;

    const Outcome open = Play(TapTheHint, false);
    EXPECT_EQ(open.exitCode, 0);
    EXPECT_NE(open.output.find("script: passed (5 steps)"), std::string::npos) << open.output;
}

TEST(ScenarioRunner, AnErrorLineFailsTheStepThatWroteItUnlessTheScriptAllowsErrors) {
    // An unknown skin makes the level controller log an error when it builds the board.
    const std::string script =
        "set gameplay.currentSkinIndex 99\ntap Game/Restart\ntap Game/Restart\nwait-idle\n";
    const Outcome failed = Play("wait-idle\ntap Main/Play\nwait-idle\n" + script, false);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(
        failed.output.find("expected no error in the log, saw the error line \"[LevelManager] - ***: No "
                           "bottle template for skin 99\""),
        std::string::npos)
        << failed.output;

    const Outcome allowed = Play("allow-errors\nwait-idle\ntap Main/Play\nwait-idle\n" + script, false);
    EXPECT_EQ(allowed.exitCode, 0) << allowed.output;
}

}  // namespace
}  // namespace brindlemoor::app
