/*
 * Checks the streams of mouse and touch presses, the button that reports clicks made while it is
 * disabled, and the filter that skips nulls. Events are pushed into a queue, and Frame makes them
 * current and runs the world, where the trigger components emit them. Callbacks write words into
 * one shared list, so the tests compare the order of what happened as well as its content. Some
 * streams are also checked for their end, through the second callback given to Subscribe.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "level/input/GlobalPresses.h"
#include "level/input/MouseTriggers.h"
#include "level/input/ReactiveButton.h"
#include "level/input/ReactiveButtonLogger.h"
#include "level/input/TouchTriggers.h"
#include "level/input/WhereNotNull.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputQueue.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/EventSystem.h"

namespace brindlemoor::level {
namespace {

// Has no behavior of its own; the tests need only some component to pass to the global press
// functions and later destroy.
struct Probe : engine::Component {};

class TriggersTest : public ::testing::Test {
protected:
    void SetUp() override { world.Engine().Scenes().CreateScene("Test"); }

    void Push(input::InputEventKind kind, input::PointerDevice device, int button, core::Vec2 at,
              bool cancelled = false) {
        input::InputEvent event;
        event.kind = kind;
        event.device = device;
        event.button = button;
        // A touch carries the same id in all of its events, so a press and the release after it
        // belong to one finger.
        event.pointerId = device == input::PointerDevice::Touch ? 3 : 0;
        event.position = at;
        event.cancelled = cancelled;
        queue.Push(event);
    }
    void Mouse(input::InputEventKind kind, int button, core::Vec2 at) {
        Push(kind, input::PointerDevice::Mouse, button, at);
    }
    // BeginFrame has to come before the world's frame, so the components find the pushed events
    // when they run.
    void Frame() {
        queue.BeginFrame();
        world.RunFrame();
    }

    testing::TestWorld world;
    input::InputQueue queue;
    std::vector<std::string> heard;
};

TEST_F(TriggersTest, MousePressesEmitInTheOrderAskedAndAStillMouseGivesNoDrag) {
    auto& triggers = world.Engine().CreateObject("Triggers").AddComponent<MouseTriggers>(queue);
    // The right button is asked for first on purpose: the left press is pushed first below, yet
    // "right" is heard first, so the order follows the requests and not the events.
    auto right =
        triggers.OnMouseDownGlobalAsObservable(1).Subscribe([&](core::Vec2) { heard.push_back("right"); });
    auto left = triggers.OnMouseDownGlobalAsObservable(0).Subscribe(
        [&](core::Vec2 at) { heard.push_back("left " + std::to_string(int(at.x))); });
    auto leftAgain = triggers.OnMouseDownGlobalAsObservable(0).Subscribe(
        [&](core::Vec2) { heard.push_back("left again"); });
    auto drag = triggers.OnMouseDragGlobalAsObservable().Subscribe(
        [&](core::Vec3 moved) { heard.push_back("drag " + std::to_string(int(moved.x))); });
    auto up = triggers.OnMouseUpGlobalAsObservable(0).Subscribe([&](core::Vec2) { heard.push_back("up"); });

    Mouse(input::InputEventKind::PointerDown, input::LeftMouseButton, {0, 0});
    Mouse(input::InputEventKind::PointerDown, input::RightMouseButton, {0, 0});
    Frame();
    // A second frame with the button still down and no movement; a drag emitted here would show up
    // in the list.
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"right", "left 0", "left again"})) << "held still: no drag";

    heard.clear();
    // Move and release fall into one frame, and the drag still comes before the release. The drag
    // is the old x less the new one, 0 - 30 = -30.
    Mouse(input::InputEventKind::PointerMove, 0, {30, 0});
    Mouse(input::InputEventKind::PointerUp, input::LeftMouseButton, {30, 0});
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"drag -30", "up"})) << "previous minus current";

    bool ended = false;
    // The second callback runs when the stream ends. Destroying the triggers must end it, and a
    // frame is run before the check.
    auto end = triggers.OnMouseUpGlobalAsObservable(0).Subscribe([](core::Vec2) {}, [&] { ended = true; });
    triggers.Destroy();
    world.RunFrame();
    EXPECT_TRUE(ended);
}

TEST_F(TriggersTest, TouchTriggersSeeTheFirstTouchBeginAndEndButNotACancel) {
    auto& triggers = world.Engine().CreateObject("Triggers").AddComponent<TouchTriggers>(queue);
    auto down = triggers.OnTouchDownGlobalAsObservable().Subscribe(
        [&](const input::Touch&) { heard.push_back("down"); });
    auto up =
        triggers.OnTouchUpGlobalAsObservable().Subscribe([&](const input::Touch&) { heard.push_back("up"); });
    Push(input::InputEventKind::PointerDown, input::PointerDevice::Touch, 0, {5, 5});
    Frame();
    Push(input::InputEventKind::PointerUp, input::PointerDevice::Touch, 0, {5, 5});
    Frame();
    Push(input::InputEventKind::PointerDown, input::PointerDevice::Touch, 0, {5, 5});
    Frame();
    // The same release as before but flagged as cancelled, so the list ends with the second "down"
    // and no second "up".
    Push(input::InputEventKind::PointerUp, input::PointerDevice::Touch, 0, {5, 5}, true);
    Frame();
    // One more frame without events gives a late "up" the chance to appear.
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "down"}));
}

TEST_F(TriggersTest, GlobalPressesGoThroughTriggersOnTheEventSystemAndEndAtOnceWithoutAComponent) {
    auto& eventObject = world.Engine().CreateObject("EventSystem");
    eventObject.AddComponent<ui::EventSystem>(queue);
    auto& probe = world.Engine().CreateObject("PopUp").AddComponent<Probe>();
    // The probe is on another object than the event system, but the triggers this call adds land
    // on the event system's object, as the next checks show.
    auto first =
        OnMouseDownGlobalAsObservable(&probe, 0).Subscribe([&](core::Vec2) { heard.push_back("press"); });
    auto touch = OnTouchDownGlobalAsObservable(&probe).Subscribe(
        [&](const input::Touch&) { heard.push_back("touch"); });
    ASSERT_NE(eventObject.GetComponent<MouseTriggers>(), nullptr);
    // The returned stream is not used; the call is made only to see that it finds the existing
    // triggers instead of adding a second set.
    OnMouseDownGlobalAsObservable(&probe, 0);
    EXPECT_EQ(eventObject.GetComponents<MouseTriggers>().size(), 1u) << "the triggers are added once";
    world.RunFrame();  // the triggers start
    Mouse(input::InputEventKind::PointerDown, input::LeftMouseButton, {1, 1});
    Push(input::InputEventKind::PointerDown, input::PointerDevice::Touch, 0, {5, 5});
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "touch"}));

    bool ended = false;
    // Without a component the stream ends inside Subscribe, so the check needs no frame in
    // between.
    auto none = OnMouseDownGlobalAsObservable(nullptr, 0).Subscribe([](core::Vec2) {}, [&] { ended = true; });
    EXPECT_TRUE(ended);
    probe.Destroy();
    // Reset, because the null case above left it true. No frame has run since Destroy, so a
    // destroyed component must count as missing at once.
    ended = false;
    auto destroyed =
        OnTouchDownGlobalAsObservable(&probe).Subscribe([](const input::Touch&) {}, [&] { ended = true; });
    EXPECT_TRUE(ended);
}

// Writes the button's hooks into a list the test supplies. With the same list also fed by the
// click streams, it shows where the click falls between the hooks. The pointer must be set before
// the first Invoke, since the hooks use it without a check.
struct CountingButton : ReactiveButton {
    std::vector<std::string>* steps = nullptr;
    void OnBeforeClick() override { steps->push_back("before"); }
    void OnAfterClick() override { steps->push_back("after"); }
    void OnBeforeClickDisabled() override { steps->push_back("before disabled"); }
    void OnAfterClickDisabled() override { steps->push_back("after disabled"); }
};

TEST_F(TriggersTest, InvokeOfADisabledButtonEmitsOnlyTheDisabledClickAndTheLoggerWritesBoth) {
    auto& object = world.Engine().CreateObject("Undo");
    auto& button = object.AddComponent<CountingButton>();
    button.steps = &heard;
    object.AddComponent<ReactiveButtonLogger>();
    auto clicks = button.onClick().Subscribe([&](const rx::Unit&) { heard.push_back("click"); });
    auto disabled = button.onClickDisabled().Subscribe([&](const rx::Unit&) { heard.push_back("disabled"); });

    // Three calls follow: one enabled, one with the button disabled, and one with the button
    // enabled but its object inactive. The last two must both take the disabled path.
    button.Invoke();
    button.SetEnabled(false);
    button.Invoke();
    button.SetEnabled(true);
    object.SetActive(false);
    button.Invoke();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"before", "click", "after", "before disabled", "disabled",
                                        "after disabled", "before disabled", "disabled", "after disabled"}));
    EXPECT_EQ(world.Log().Count("onClickDisabled"), 2);
    // "onClick" is also the beginning of "onClickDisabled", so its count takes in both kinds: 3
    // less the 2 disabled leaves 1 real click.
    EXPECT_EQ(world.Log().Count("onClick") - world.Log().Count("onClickDisabled"), 1);
}

TEST(WhereNotNullTest, KeepsTheElementsThatAreNotNullInOrderLazily) {
    int a = 1;
    int b = 2;
    std::vector<int*> pointers{nullptr, &a, nullptr, &b};
    std::vector<int*> kept;
    auto filtered = WhereNotNull(pointers);
    pointers[0] = &b;  // seen, because nothing was looked at yet
    for (int* p : filtered) {
        kept.push_back(p);
    }
    // After the change only index 2 is null, so three of the four pointers remain, in their
    // original order.
    EXPECT_EQ(kept, (std::vector<int*>{&b, &a, &b}));

    const std::vector<std::optional<int>> optionals{std::nullopt, 4};
    // An empty optional counts as null just as a null pointer does, which leaves only the 4.
    EXPECT_EQ(std::ranges::distance(WhereNotNull(optionals)), 1);
}

}  // namespace
}  // namespace brindlemoor::level
