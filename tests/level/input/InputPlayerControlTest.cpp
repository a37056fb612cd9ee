/*
 * Checks the input controls built from the asset document: which maps, actions, bindings and
 * scheme they hold, how they follow pointer events, and which documents they refuse. In the event
 * test, input goes into a queue, BeginFrame makes it current, and the asset's Update reads it
 * through the pointer state and calls the receiver. The mask and the device list then narrow which
 * bindings are read. The last test feeds small faulty documents to the parser and to the controls'
 * constructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/input/InputPlayerControl.h"
#include "platform/input/InputQueue.h"
#include "platform/input/PointerState.h"
#include "platform/services/Assets.h"

namespace brindlemoor::level {
namespace {

// Writes down each callback as the action's name and its phase, such as "Click performed", so a
// test can compare the whole sequence at once.
struct UiReceiver : InputPlayerControl::IUIActions {
    std::vector<std::string> heard;
    void Note(const char* action, const input::InputCallback& context) {
        // Indexed by the value of the phase enum, so the strings must stay in the order of its
        // members.
        const char* phases[] = {"started", "performed", "canceled"};
        heard.push_back(std::string(action) + " " + phases[static_cast<int>(context.phase)]);
    }
    void OnNavigate(const input::InputCallback& c) override { Note("Navigate", c); }
    void OnSubmit(const input::InputCallback& c) override { Note("Submit", c); }
    void OnCancel(const input::InputCallback& c) override { Note("Cancel", c); }
    void OnPoint(const input::InputCallback& c) override { Note("Point", c); }
    void OnClick(const input::InputCallback& c) override { Note("Click", c); }
    void OnScrollWheel(const input::InputCallback& c) override { Note("ScrollWheel", c); }
    void OnMiddleClick(const input::InputCallback& c) override { Note("MiddleClick", c); }
    void OnRightClick(const input::InputCallback& c) override { Note("RightClick", c); }
    void OnTrackedDevicePosition(const input::InputCallback& c) override { Note("TrackedDevicePosition", c); }
    void OnTrackedDeviceOrientation(const input::InputCallback& c) override {
        Note("TrackedDeviceOrientation", c);
    }
};

// The left button is set for every kind of event, including the moves that a test pushes with this
// helper.
input::InputEvent MouseButton(input::InputEventKind kind, core::Vec2 at) {
    input::InputEvent event;
    event.kind = kind;
    event.button = input::LeftMouseButton;
    event.position = at;
    return event;
}

class InputPlayerControlTest : public ::testing::Test {
protected:
    // Declared before the controls, because members are built in this order and the controls read
    // their document from it.
    services::FileAssets assets{BRINDLEMOOR_ASSETS_DIR};
    InputPlayerControl controls{assets};
};

TEST_F(InputPlayerControlTest, DocumentHoldsTheTwoMapsTheirActionsAndTheScheme) {
    std::vector<std::string> uiActions;
    for (const auto& action : controls.UI().Get().Actions()) {
        uiActions.push_back(action->Name());
    }
    // The comparison covers the order of the actions as well as their names.
    EXPECT_EQ(uiActions, (std::vector<std::string>{"Navigate", "Submit", "Cancel", "Point", "Click",
                                                   "ScrollWheel", "MiddleClick", "RightClick",
                                                   "TrackedDevicePosition", "TrackedDeviceOrientation"}));
    EXPECT_EQ(controls.Player().Move().Type(), input::InputActionType::Value);
    EXPECT_TRUE(controls.Player().Move().InitialStateCheck());
    EXPECT_EQ(controls.Player().TouchPosition().Type(), input::InputActionType::PassThrough);
    EXPECT_EQ(controls.Player().Move().Bindings().front().path, "<Gamepad>/leftStick");
    EXPECT_EQ(controls.SchemeScheme().bindingGroup, "Scheme");
    EXPECT_EQ(controls.SchemeScheme().devices.size(), 2u);
    EXPECT_EQ(controls.FindAction("UI/Point"), &controls.UI().Point());
    EXPECT_TRUE(controls.Contains(controls.UI().Click()));
    EXPECT_EQ(controls.FindBinding(controls.UI().Point(), "Touch"), 2);
    // An unknown name gives null by default; passing true as the second argument turns that into
    // an exception.
    EXPECT_EQ(controls.FindAction("UI/Jump"), nullptr);
    EXPECT_THROW(controls.FindAction("Jump", true), input::InputActionError);
}

TEST_F(InputPlayerControlTest, EnabledMapFollowsTheMouseAndOnlyTheLastReceiverHearsIt) {
    input::InputQueue queue;
    const input::PointerState pointers(queue);
    UiReceiver first;
    UiReceiver second;
    controls.UI().SetCallbacks(&first);
    // Replaces the first receiver instead of joining it; first.heard must therefore stay empty to
    // the end.
    controls.UI().SetCallbacks(&second);
    controls.UI().Enable();
    EXPECT_TRUE(controls.UI().Enabled());
    EXPECT_FALSE(controls.Player().Enabled());

    // The order is push, BeginFrame, Update. Press and release go into separate frames, so the
    // asset sees the button down in one update and up in the next.
    queue.Push(MouseButton(input::InputEventKind::PointerDown, {10, 20}));
    queue.BeginFrame();
    controls.Asset().Update(pointers);
    queue.Push(MouseButton(input::InputEventKind::PointerUp, {10, 20}));
    queue.BeginFrame();
    controls.Asset().Update(pointers);
    EXPECT_TRUE(first.heard.empty());
    // The press moves the point to (10, 20) and performs the click. The release performs the click
    // again but not the point, because the position has not changed.
    EXPECT_EQ(second.heard,
              (std::vector<std::string>{"Point performed", "Click performed", "Click performed"}));
    EXPECT_EQ(controls.UI().Point().ReadValue(), (core::Vec2{10, 20}));

    // Masked to the touch bindings, the mouse no longer points.
    controls.SetBindingMask("Touch");
    queue.Push(MouseButton(input::InputEventKind::PointerMove, {50, 60}));
    queue.BeginFrame();
    controls.Asset().Update(pointers);
    // With no bound control left that the mouse can drive, the action reads zero, not the last
    // position it had.
    EXPECT_EQ(controls.UI().Point().ReadValue(), (core::Vec2{0, 0}));
    // The mask has to go before the device list is tried; left in place it would still shut out
    // the mouse binding.
    controls.SetBindingMask(std::nullopt);
    controls.SetDevices(std::vector<std::string>{"<Mouse>"});
    queue.Push(MouseButton(input::InputEventKind::PointerMove, {70, 80}));
    queue.BeginFrame();
    controls.Asset().Update(pointers);
    EXPECT_EQ(controls.UI().Point().ReadValue(), (core::Vec2{70, 80}));

    // The receiver is a local of this test, while the controls belong to the fixture and outlive
    // it, so it is detached before it goes out of scope.
    controls.UI().SetCallbacks(nullptr);
    controls.Dispose();
    // Once disposed, the controls throw on access to the asset.
    EXPECT_THROW(controls.Asset(), std::logic_error);
}

TEST(InputActionAssetTest, BrokenDocumentsAreRefusedWithTheirFault) {
    struct Case {
        // The document to parse and a piece of the message that its error must contain.
        const char* document;
        const char* fault;
    };
    for (
        const Case& c : {
            // The three faults are a document without maps, an action of a type that does not
            // exist, and a binding to action X in a map that lists no actions.
            Case{R"({})", "\"maps\" list"},
            Case{R"({"maps": [{"name": "A", "actions": [{"name": "X", "type": "Hold"}]}]})",
                 "unknown type \"Hold\""},
            Case{
                R"({"maps": [{"name": "A", "actions": [], "bindings": [{"path": "<Mouse>/position", "action": "X"}]}]})",
                "names no action"},
        }) {
        // Caught by hand, because the message is checked as well as the type. A document that is
        // accepted adds a failure and the loop goes on to the next one.
        try {
            input::InputActionAsset::FromJson(nlohmann::json::parse(c.document));
            ADD_FAILURE() << "accepted " << c.document;
        } catch (const input::InputActionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
    // This document has a UI map but no Player map, so the constructor itself must throw.
    services::MemoryAssets noPlayer;
    noPlayer.Set("Input-PlayerControl", nlohmann::json::parse(R"({"maps": [{"name": "UI"}]})"));
    EXPECT_THROW(InputPlayerControl{noPlayer}, input::InputActionError);
}

}  // namespace
}  // namespace brindlemoor::level
