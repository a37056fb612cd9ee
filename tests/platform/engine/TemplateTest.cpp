#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Recorder.h"
#include "platform/engine/SpriteRenderer.h"

namespace brindlemoor::engine {
namespace {

using testing::Journal;
using testing::Recorder;

// Looks for the cap's sprite on Awake, which works only when the whole tree exists by then.
class Bottle : public Component {
public:
    void Awake() override { capFound = GetComponentInChildrenOf() != nullptr; }
    SpriteRenderer* GetComponentInChildrenOf() const {
        return GameObject().GetComponentInChildren<SpriteRenderer>();
    }
    bool capFound = false;
};

class EngineTemplate : public ::testing::Test {
protected:
    EngineTemplate() {
        engine.Scenes().CreateScene("Test");
        engine.Templates().Register("Bottle", [this](GameObject& root) {
            root.AddComponent<Bottle>();
            root.AddComponent<Recorder>(journal, "bottle");
            GameObject& cap = root.AddChild("Cap");
            cap.Transform().SetLocalPosition({0, 2, 0});
            cap.AddComponent<SpriteRenderer>().SetSpriteName("cap");
        });
    }
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
};

TEST_F(EngineTemplate, BuildsTheTreeUnderTheParentAndWakesItWhenComplete) {
    GameObject& board = engine.CreateObject("Board");
    board.Transform().SetPosition({10, 0, 0});
    Bottle& bottle = engine.Instantiate<Bottle>(engine.Templates().Get("Bottle"), &board.Transform());
    EXPECT_TRUE(bottle.capFound);
    EXPECT_EQ(bottle.GameObject().Name(), "Bottle");
    EXPECT_EQ(bottle.Transform().Parent(), &board.Transform());
    EXPECT_EQ(bottle.Transform().Child(0).Position(), (core::Vec3{10, 2, 0}));
    EXPECT_EQ(journal, (Journal{"bottle.Awake", "bottle.OnEnable"}));
    GameObject& second = engine.Instantiate(engine.Templates().Get("Bottle"), &board.Transform());
    EXPECT_NE(&second, &bottle.GameObject());
    EXPECT_EQ(board.Transform().ChildCount(), 2);
}

TEST_F(EngineTemplate, UnknownNamesAndDuplicatesAreClearErrors) {
    try {
        (void)engine.Templates().Get("Glass");
        FAIL() << "expected an error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "No template named 'Glass'");
    }
    EXPECT_THROW(engine.Templates().Register("Bottle", [](GameObject&) {}), std::invalid_argument);
}

TEST_F(EngineTemplate, AFailingBuilderLeavesNothingAwakeBehind) {
    const Template& broken = engine.Templates().Register("Broken", [this](GameObject& root) {
        root.AddComponent<Recorder>(journal, "half");
        throw std::runtime_error("no sprite");
    });
    EXPECT_THROW(engine.Instantiate(broken), std::runtime_error);
    engine.RunFrame(0.016);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(engine.Scenes().ActiveScene()->RootObjects().empty());
}

TEST_F(EngineTemplate, TypedInstantiateRefusesATemplateWithoutThatComponent) {
    const Template& plain = engine.Templates().Register(
        "Plain", [this](GameObject& root) { root.AddComponent<Recorder>(journal, "plain"); });
    EXPECT_THROW(engine.Instantiate<Bottle>(plain), std::logic_error);
    EXPECT_TRUE(journal.empty()) << "the refused tree never woke";
}

}  // namespace
}  // namespace brindlemoor::engine
