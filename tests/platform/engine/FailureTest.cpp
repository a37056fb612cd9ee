#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/Recorder.h"
#include "platform/log/CaptureSink.h"

namespace brindlemoor::engine {
namespace {

using testing::Journal;
using testing::Recorder;

// Where game code fails inside a frame.
enum class Site { SceneBuilder, SceneSetUp, ComponentHook, FrameHook };

// What it throws: something derived from std::exception, or anything else.
struct Thrown {
    const char* name;
    std::function<void()> raise;
    const char* message;  // as the error line shows it
};

const Thrown StandardError{"StandardError", [] { throw std::runtime_error("palette missing"); },
                           "palette missing"};
const Thrown Number{"Number", [] { throw 42; }, "an exception not derived from std::exception"};

std::string SiteName(Site site) {
    switch (site) {
        case Site::SceneBuilder:
            return "SceneBuilder";
        case Site::SceneSetUp:
            return "SceneSetUp";
        case Site::ComponentHook:
            return "ComponentHook";
        case Site::FrameHook:
            return "FrameHook";
    }
    return "";
}

class EngineFailure : public ::testing::TestWithParam<std::tuple<Site, Thrown>> {
protected:
    EngineFailure() {
        scenes.Register("Launch", [this](Scene& scene) {
            scene.CreateObject("LaunchRoot").AddComponent<Recorder>(journal, "Launch");
        });
        scenes.Register("Broken", [this](Scene& scene) {
            scene.CreateObject("half").AddComponent<Recorder>(journal, "half");
            if (site == Site::SceneBuilder) {
                thrown.raise();
            }
        });
        scenes.SetSceneSetUpHook([this](Scene& scene) {
            if (site == Site::SceneSetUp && scene.Name() == "Broken") {
                thrown.raise();
            }
        });
        auto launch = scenes.LoadSceneAsync("Launch");
        engine.RunFrame(0.016);
        EXPECT_TRUE(launch->IsDone());
        journal.clear();
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    Site site = std::get<0>(GetParam());
    Thrown thrown = std::get<1>(GetParam());
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    SceneManager& scenes = engine.Scenes();
};

TEST_P(EngineFailure, IsLoggedAndHandledAlikeWhateverIsThrown) {
    log::ScopedCapture capture;
    std::string prefix;
    if (site == Site::SceneBuilder || site == Site::SceneSetUp) {
        prefix = "Scene 'Broken' failed to load: ";
        auto load = scenes.LoadSceneAsync("Broken", LoadSceneMode::Replace);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NO_THROW(engine.RunFrame(0.016));
        }
        EXPECT_TRUE(load->IsDone());
        EXPECT_TRUE(load->Failed());
        EXPECT_EQ(load->Scene(), nullptr);
        EXPECT_EQ(scenes.GetSceneByName("Broken"), nullptr) << "the half-built scene is never activated";
        EXPECT_EQ(Count("half.Awake"), 0);
        ASSERT_EQ(scenes.SceneCount(), 1) << "the scene it was to replace stays loaded";
        EXPECT_EQ(scenes.ActiveScene(), scenes.GetSceneByName("Launch")) << "and active";
        EXPECT_EQ(Count("Launch.OnDestroy"), 0);
        EXPECT_EQ(Count("Launch.Update"), 3);
    } else {
        if (site == Site::ComponentHook) {
            prefix = "Update of brindlemoor::engine::testing::Recorder failed: ";
            engine.CreateObject("broken").AddComponent<Recorder>(journal, "broken").onUpdate =
                [this](Recorder&) { thrown.raise(); };
        } else {
            prefix = "A frame hook failed: ";
            engine.AddUpdateHook([this](const core::FrameTime&) { thrown.raise(); });
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_NO_THROW(engine.RunFrame(0.016));
        }
        EXPECT_EQ(Count("Launch.LateUpdate"), 2) << "the frame goes on";
    }
    EXPECT_TRUE(capture->Contains(log::Level::Error, prefix + thrown.message));
}

INSTANTIATE_TEST_SUITE_P(Sites, EngineFailure,
                         ::testing::Combine(::testing::Values(Site::SceneBuilder, Site::SceneSetUp,
                                                              Site::ComponentHook, Site::FrameHook),
                                            ::testing::Values(StandardError, Number)),
                         [](const ::testing::TestParamInfo<std::tuple<Site, Thrown>>& param) {
                             return SiteName(std::get<0>(param.param)) + std::get<1>(param.param).name;
                         });

}  // namespace
}  // namespace brindlemoor::engine
