#include "kit/popups/Transitions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/popups/UITransitionManager.h"
#include "kit/ui/ExtensionRectTransform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {
namespace {

using Rect = ExtensionRectTransform;

class TransitionsTest : public ::testing::Test {
protected:
    TransitionsTest() {
        world.Engine().Scenes().CreateScene("Test");
        panel = &world.Engine().CreateObject("Panel");
        rect = &panel->AddComponent<ui::RectTransform>();
    }

    brindlemoor::testing::TestWorld world;
    engine::GameObject* panel = nullptr;
    ui::RectTransform* rect = nullptr;
};

TEST_F(TransitionsTest, ARelativeEdgeGoesFromItsStartByToAndBack) {
    struct Case {
        std::string name;
        std::function<void(ui::RectTransform&, float)> set;
        std::function<float(const ui::RectTransform&)> get;
        std::function<ITransitionAnimation&(engine::GameObject&, ui::RectTransform&, bool)> make;
    };
    const std::vector<Case> cases = {
        {"bottom", &Rect::SetLocalBottom, &Rect::LocalBottomY,
         [](engine::GameObject& o, ui::RectTransform& r, bool rel) -> ITransitionAnimation& {
             return o.AddComponent<TransitionResizeBottom>(r, 5.f, rel);
         }},
        {"left", &Rect::SetLocalLeft, &Rect::LocalLeftX,
         [](engine::GameObject& o, ui::RectTransform& r, bool rel) -> ITransitionAnimation& {
             return o.AddComponent<TransitionResizeLeft>(r, 5.f, rel);
         }},
        {"right", &Rect::SetLocalRight, &Rect::LocalRightX,
         [](engine::GameObject& o, ui::RectTransform& r, bool rel) -> ITransitionAnimation& {
             return o.AddComponent<TransitionResizeRight>(r, 5.f, rel);
         }},
        {"top", &Rect::SetLocalTop, &Rect::LocalTopY,
         [](engine::GameObject& o, ui::RectTransform& r, bool rel) -> ITransitionAnimation& {
             return o.AddComponent<TransitionResizeTop>(r, 5.f, rel);
         }},
    };
    for (const Case& c : cases) {
        for (bool relative : {true, false}) {
            auto& object = world.Engine().CreateObject(c.name);
            auto& target = object.AddComponent<ui::RectTransform>();
            c.set(target, 10);
            ITransitionAnimation& transition = c.make(object, target, relative);
            c.set(target, 7);  // the start was taken when it woke
            transition.Animate();
            world.AdvanceMilliseconds(1000);
            EXPECT_FLOAT_EQ(c.get(target), relative ? 15 : 5) << c.name << " relative " << relative;
            transition.AnimateBack();
            world.AdvanceMilliseconds(1000);
            EXPECT_FLOAT_EQ(c.get(target), 10) << c.name << " relative " << relative;
        }
    }
}

TEST_F(TransitionsTest, AnimateDuringTheBackTweenGoesOnFromWhereItStopped) {
    auto& group = panel->AddComponent<ui::CanvasGroup>();
    group.SetAlpha(0.25f);
    auto& fade = panel->AddComponent<TransitionCanvasAlpha>(group, 0.5f, true);
    EXPECT_FLOAT_EQ(fade.To(), 0.75f);
    fade.Animate();
    world.AdvanceMilliseconds(1000);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.75f);

    fade.AnimateBack();
    world.AdvanceMilliseconds(500);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-5) << "half way back on the symmetric curve";
    fade.Animate();
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-5) << "stopped where it was";
    world.AdvanceMilliseconds(500);
    EXPECT_GT(group.Alpha(), 0.5f);
    EXPECT_LT(group.Alpha(), 0.75f) << "a whole duration from there, not a jump";
    world.AdvanceMilliseconds(500);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.75f);
}

TEST_F(TransitionsTest, TheManagerPlaysEveryTransitionOfItsObjectAndRotateEndsAtToBothWays) {
    rect->SetAnchoredPosition({0, 0});
    panel->AddComponent<TransitionAnchorMove>(*rect, core::Vec2{100, 0}, false,
                                              TransitionSettings{.duration = 0.5});
    panel->AddComponent<TransitionRotate>(*rect, core::Vec3{0, 0, 90}, TransitionSettings{.duration = 0.5});
    auto& manager = panel->AddComponent<UITransitionManager>();

    manager.Animate();
    world.AdvanceMilliseconds(500);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100);
    EXPECT_NEAR(panel->Transform().LocalEulerAngles().z, 90, 1e-3);
    manager.AnimateBack();
    world.AdvanceMilliseconds(500);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0);
    EXPECT_NEAR(panel->Transform().LocalEulerAngles().z, 90, 1e-3) << "a rotation keeps no start";
}

TEST_F(TransitionsTest, ADurationNotAboveZeroIsAFaultNamingTheObject) {
    for (double duration : {0.0, -1.0}) {
        panel->AddComponent<TransitionMove>(*rect, core::Vec3{1, 2, 3}, false,
                                            TransitionSettings{.duration = duration});
        EXPECT_THROW(world.RunFrame(), brindlemoor::testing::LoggedFault);
        EXPECT_TRUE(world.Log().Contains("TransitionMove on 'Panel'")) << duration;
    }
}

}  // namespace
}  // namespace brindlemoor::kit
