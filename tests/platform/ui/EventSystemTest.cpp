#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputQueue.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/WorldPoints.h"

namespace brindlemoor::ui {
namespace {

// Writes down every pointer event it hears, by the name of its object.
class Recorder : public engine::Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    explicit Recorder(std::vector<std::string>& heard) : log(heard) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) {
        if (log.empty() || log.back() != GameObject().Name() + " drag" || std::string(what) != "drag") {
            log.push_back(GameObject().Name() + " " + what);  // a run of drags counts once
        }
    }
    std::vector<std::string>& log;
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().CreateScene("Test");
        auto& canvasObject = world.Engine().CreateObject("Canvas");
        canvas = &canvasObject.AddComponent<Canvas>();
        events = &world.Engine().CreateObject("EventSystem").AddComponent<EventSystem>(queue);
    }

    // An image of `size` centred at `centre` (interface coordinates: from the bottom left, y up).
    engine::GameObject& Element(const std::string& name, core::Vec2 centre, core::Vec2 size,
                                engine::Transform* parent = nullptr) {
        auto& object =
            parent == nullptr ? canvas->GameObject().AddChild(name) : parent->GameObject().AddChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        object.AddComponent<Image>();
        return object;
    }

    // The main camera, framed so that a world unit is a screen pixel and world points are interface
    // points, with the raycaster that gives the world its turn at presses.
    engine::GameObject& WorldCamera() {
        auto& object = world.Engine().CreateObject("Main Camera");
        object.Transform().SetPosition({540, 960, -10});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetMain(true);
        camera.SetOrthographicSize(960);
        object.AddComponent<physics2d::Physics2DRaycaster>();
        return object;
    }

    // A world object with a box collider of `size` centred at `centre`.
    engine::GameObject& WorldObject(const std::string& name, core::Vec2 centre, core::Vec2 size) {
        auto& object = world.Engine().CreateObject(name);
        object.Transform().SetPosition({centre.x, centre.y, 0});
        object.AddComponent<physics2d::BoxCollider2D>().SetSize(size);
        return object;
    }

    Button& ButtonAt(const std::string& name, core::Vec2 centre, core::Vec2 size) {
        auto& button = Element(name, centre, size).AddComponent<Button>();
        subscriptions.push_back(button.OnClick().Subscribe(
            [this, name](const rx::Unit&) { heard.push_back(name + " onClick"); }));
        return button;
    }

    // The queue speaks in screen pixels from the top left.
    void Touch(input::InputEventKind kind, core::Vec2 at, bool cancelled = false) {
        input::InputEvent event;
        event.kind = kind;
        event.device = input::PointerDevice::Touch;
        event.pointerId = 7;
        event.position = {at.x, 1920 - at.y};
        event.cancelled = cancelled;
        queue.Push(event);
    }
    void Frame() {
        queue.BeginFrame();
        world.RunFrame();
    }
    void Tap(core::Vec2 at) {
        Touch(input::InputEventKind::PointerDown, at);
        Touch(input::InputEventKind::PointerUp, at);
        Frame();
    }

    testing::TestWorld world;
    input::InputQueue queue;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> heard;
    std::vector<rx::Subscription> subscriptions;
};

TEST_F(EventSystemTest, TopmostElementTakesThePressAndIsSelected) {
    ButtonAt("Back", {500, 500}, {200, 200});
    ButtonAt("Front", {600, 500}, {200, 200});  // drawn later, so over Back where they overlap
    Tap({550, 500});
    Tap({420, 500});
    Tap({20, 20});
    EXPECT_EQ(heard, (std::vector<std::string>{"Front onClick", "Back onClick"}));
    EXPECT_EQ(events->Selected(), nullptr) << "a press on nothing selects nothing";

    Touch(input::InputEventKind::PointerDown, {650, 500});
    Frame();
    ASSERT_NE(events->Selected(), nullptr);
    EXPECT_EQ(events->Selected()->Name(), "Front");
}

TEST_F(EventSystemTest, BlockingGroupStopsTheRayAndALetThroughGroupDoesNot) {
    ButtonAt("Play", {500, 500}, {200, 200});
    auto& panel = Element("Panel", {540, 960}, {1080, 1920});
    auto& group = panel.AddComponent<CanvasGroup>();
    Tap({500, 500});
    EXPECT_TRUE(heard.empty()) << "the panel over the button takes the press";

    group.SetBlocksRaycasts(false);
    Tap({500, 500});
    EXPECT_EQ(heard, std::vector<std::string>{"Play onClick"});
}

TEST_F(EventSystemTest, ADecorativeHandOverAButtonLetsTheTapThroughToIt) {
    ButtonAt("Play", {500, 500}, {200, 200});
    auto& hand = Element("Hand", {520, 480}, {120, 160});
    MakeDecorative(hand);
    Element("Shadow", {0, 0}, {100, 100}, &hand.Transform());  // added afterwards: decorative too
    Tap({500, 500});
    Tap({520, 480});
    EXPECT_EQ(heard, (std::vector<std::string>{"Play onClick", "Play onClick"}));
    EXPECT_TRUE(hand.GetComponent<Image>()->RaycastTarget()) << "the images themselves are unchanged";
}

TEST_F(EventSystemTest, ButtonThatCannotBeUsedTakesThePressButGivesNoClick) {
    Button& button = ButtonAt("Buy", {500, 500}, {200, 200});
    std::vector<std::string> worldHeard;
    WorldCamera();
    WorldObject("Ground", {540, 960}, {1080, 1920}).AddComponent<Recorder>(worldHeard);

    button.SetInteractable(false);
    Tap({500, 500});
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(worldHeard.empty()) << "nor does the press fall through to the world";
    EXPECT_EQ(button.GetComponent<Image>()->Tint(), button.Colors().disabled);

    button.SetInteractable(true);
    auto& locked = button.GameObject().AddComponent<CanvasGroup>();
    locked.SetInteractable(false);
    Tap({500, 500});
    EXPECT_TRUE(heard.empty()) << "a group that is not interactable locks the buttons below it";
    locked.SetInteractable(true);
    Tap({500, 500});
    EXPECT_EQ(heard, std::vector<std::string>{"Buy onClick"});
}

TEST_F(EventSystemTest, DragEndsWhereverThePointerIsReleasedAndGivesNoClick) {
    Element("Card", {500, 500}, {200, 200}).AddComponent<Recorder>(heard);
    Touch(input::InputEventKind::PointerDown, {500, 500});
    Frame();
    Touch(input::InputEventKind::PointerMove, {505, 500});
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{"Card down"}) << "within the drag threshold";
    Touch(input::InputEventKind::PointerMove, {700, 500});
    Touch(input::InputEventKind::PointerMove, {900, 900});
    Frame();
    Touch(input::InputEventKind::PointerUp, {900, 900});
    Frame();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Card down", "Card begin", "Card drag", "Card up", "Card end"}));
}

TEST_F(EventSystemTest, TapOnAWorldColliderUnderNoInterfaceElementReachesTheWorldObject) {
    ButtonAt("Menu", {100, 1800}, {150, 150});
    WorldCamera();
    WorldObject("Bottle", {540, 500}, {1080, 1000}).AddComponent<Recorder>(heard);

    Tap({500, 500});
    EXPECT_EQ(heard, (std::vector<std::string>{"Bottle down", "Bottle up", "Bottle click"}));
    heard.clear();
    Tap({100, 1800});
    Tap({500, 1500});
    EXPECT_EQ(heard, std::vector<std::string>{"Menu onClick"});
}

TEST_F(EventSystemTest, TheWorldHasItsTurnOnlyThroughTheRaycasterOnTheMainCamera) {
    engine::GameObject& cameraObject = WorldCamera();
    WorldObject("Bottle", {540, 500}, {200, 200}).AddComponent<Recorder>(heard);
    auto& raycaster = *cameraObject.GetComponent<physics2d::Physics2DRaycaster>();
    auto& camera = *cameraObject.GetComponent<engine::Camera>();
    struct Case {
        const char* what;
        bool raycasterEnabled;
        bool mainCamera;
        bool reachesTheBottle;
    };
    const Case cases[] = {
        {"on the main camera", true, true, true},
        {"disabled", false, true, false},
        {"on a camera that is not the main one", true, false, false},
    };
    for (const Case& c : cases) {
        raycaster.SetEnabled(c.raycasterEnabled);
        camera.SetMain(c.mainCamera);
        heard.clear();
        Tap({540, 500});
        EXPECT_EQ(!heard.empty(), c.reachesTheBottle) << c.what;
    }
}

TEST_F(EventSystemTest, ACanvasBehindTheWorldTakesOnlyThePressesTheWorldLeaves) {
    WorldCamera();
    WorldObject("Bottle", {540, 500}, {200, 200}).AddComponent<Recorder>(heard);
    auto& backdropCanvas = world.Engine().CreateObject("Backdrop Canvas").AddComponent<Canvas>();
    backdropCanvas.SetBehindWorld(true);
    backdropCanvas.SetSortingOrder(10);  // behind the world whatever its order
    auto& backdrop = backdropCanvas.GameObject().AddChild("Backdrop");
    auto& rect = backdrop.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    backdrop.AddComponent<Image>();
    backdrop.AddComponent<Recorder>(heard);
    Frame();  // lays the canvas out

    Tap({540, 500});
    Tap({540, 1500});
    EXPECT_EQ(heard, (std::vector<std::string>{"Bottle down", "Bottle up", "Bottle click", "Backdrop down",
                                               "Backdrop up", "Backdrop click"}));
    heard.clear();
    ButtonAt("Menu", {540, 500}, {150, 150});
    Tap({540, 500});
    EXPECT_EQ(heard, std::vector<std::string>{"Menu onClick"}) << "a canvas over the world still comes first";
}

// Drags a world object by keeping, from the begin-drag event on, its offset to the pointer.
class Follower : public engine::Component, public BeginDragHandler, public DragHandler {
public:
    void OnBeginDrag(PointerEventData& event) override {
        const core::Vec3 at = PointerToWorld(GameObject().Engine(), event.position);
        const core::Vec3 position = Transform().Position();
        grab = {position.x - at.x, position.y - at.y};
        summedDelta = {};
    }
    void OnDrag(PointerEventData& event) override {
        const core::Vec3 at = PointerToWorld(GameObject().Engine(), event.position);
        Transform().SetPosition({at.x + grab.x, at.y + grab.y, 0});
        summedDelta = summedDelta + event.delta;
    }
    core::Vec2 grab;
    core::Vec2 summedDelta;  // what a handler that moves by the deltas would have moved
};

TEST_F(EventSystemTest, ADraggedObjectStaysUnderTheFingerFromThePressOn) {
    WorldCamera();
    auto& card = WorldObject("Card", {500, 500}, {200, 200});
    auto& follower = card.AddComponent<Follower>();
    struct Case {
        const char* what;
        std::vector<core::Vec2> moves;  // from the press at (520, 480)
    };
    const Case cases[] = {
        {"one move past the threshold", {{546, 480}}},
        {"small moves before the threshold", {{524, 480}, {527, 483}, {546, 480}, {600, 560}}},
    };
    for (const Case& c : cases) {
        card.Transform().SetPosition({500, 500, 0});
        Touch(input::InputEventKind::PointerDown, {520, 480});
        Frame();
        for (core::Vec2 move : c.moves) {
            Touch(input::InputEventKind::PointerMove, move);
            Frame();
        }
        const core::Vec2 last = c.moves.back();
        Touch(input::InputEventKind::PointerUp, last);
        Frame();
        EXPECT_EQ(follower.grab, (core::Vec2{-20, 20})) << c.what << ": taken where it was pressed";
        const core::Vec3 at = card.Transform().Position();
        const core::Vec2 expected = last + core::Vec2{-20, 20};
        EXPECT_EQ((core::Vec2{at.x, at.y}), expected) << c.what;
        const core::Vec2 moved = last - core::Vec2{520, 480};
        EXPECT_EQ(follower.summedDelta, moved) << c.what;
    }
}

TEST_F(EventSystemTest, AnInterfaceMarkerAtAWorldObjectsScreenPointCoversIt) {
    auto& cameraObject = WorldCamera();
    cameraObject.Transform().SetPosition({3, -2, -10});
    cameraObject.GetComponent<engine::Camera>()->SetOrthographicSize(8);  // 120 pixels a unit
    auto& bottle = WorldObject("Bottle", {4, 1}, {1, 1});
    bottle.AddComponent<Recorder>(heard);

    const core::Vec2 screen = ScreenPointOf(bottle);
    EXPECT_EQ(screen, (core::Vec2{540 + 120, 960 + 3 * 120}));
    const core::Vec3 back = PointerToWorld(world.Engine(), screen, 5);
    EXPECT_EQ(back, (core::Vec3{4, 1, 5}));

    Tap(screen);
    EXPECT_EQ(heard.front(), "Bottle down");
    heard.clear();
    auto& marker = Element("Marker", {0, 0}, {40, 40});
    marker.AddComponent<Recorder>(heard);
    marker.Transform().SetPosition({screen.x, screen.y, 0});
    Tap(screen);
    EXPECT_EQ(heard.front(), "Marker down");
}

TEST_F(EventSystemTest, ReleaseOffThePressedButtonGivesUpButNoClickAndACancelledTouchNeither) {
    ButtonAt("Ok", {500, 500}, {200, 200});
    events->SetDragThreshold(1000);
    Touch(input::InputEventKind::PointerDown, {500, 500});
    Touch(input::InputEventKind::PointerMove, {800, 500});
    Touch(input::InputEventKind::PointerUp, {800, 500});
    Touch(input::InputEventKind::PointerDown, {500, 500});
    Touch(input::InputEventKind::PointerUp, {500, 500}, true);
    Frame();
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventSystemTest, DraggingAScrollListScrollsItInsteadOfClickingItsButton) {
    auto& viewport = Element("Viewport", {540, 960}, {400, 300});
    viewport.AddComponent<RectMask>();
    auto& scroll = viewport.AddComponent<ScrollRect>();
    auto& contentObject = viewport.AddChild("Content");
    auto& content = contentObject.AddComponent<RectTransform>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& layout = contentObject.AddComponent<LayoutGroup>();
    layout.SetFitsContent(true);
    for (int i = 0; i < 10; ++i) {
        auto& row = contentObject.AddChild("Row " + std::to_string(i));
        row.AddComponent<RectTransform>().SetSizeDelta({0, 100});
        row.AddComponent<Image>();
        auto& button = row.AddComponent<Button>();
        subscriptions.push_back(button.OnClick().Subscribe(
            [this, i](const rx::Unit&) { heard.push_back("row " + std::to_string(i)); }));
    }
    scroll.SetContent(content);
    Frame();
    EXPECT_FLOAT_EQ(content.Size().y, 1000);

    // The viewport spans y 810..1110; row 0 is at its top.
    Tap({540, 1060});
    EXPECT_EQ(heard, std::vector<std::string>{"row 0"});
    Tap({540, 700});
    EXPECT_EQ(heard.size(), 1u) << "rows outside the viewport are clipped away";

    Touch(input::InputEventKind::PointerDown, {540, 1060});
    Frame();
    Touch(input::InputEventKind::PointerMove, {540, 1160});
    Frame();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 100);
    Touch(input::InputEventKind::PointerUp, {540, 1160});
    Frame();
    EXPECT_EQ(heard.size(), 1u) << "the drag took the press away from row 0";

    // Let go while moving, the list glides on, slows down and stops.
    EXPECT_GT(scroll.Velocity().y, 0);
    world.RunFrames(300);
    EXPECT_EQ(scroll.Velocity(), (core::Vec2{0, 0}));
    const float glidedTo = content.AnchoredPosition().y;
    EXPECT_GT(glidedTo, 120);
    EXPECT_LT(glidedTo, 700);

    scroll.ScrollBy({0, 5000});
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 700) << "cannot be pulled past its end";
    scroll.ScrollBy({0, -9000});
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
    scroll.ScrollBy({0, 100});
    Tap({540, 1060});
    EXPECT_EQ(heard.back(), "row 1");
}

TEST_F(EventSystemTest, AFlungListStopsAtItsEnd) {
    auto& viewport = Element("Viewport", {540, 960}, {400, 300});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    auto& content = viewport.AddChild("Content").AddComponent<RectTransform>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 400});  // 100 longer than the viewport
    scroll.SetContent(content);
    Touch(input::InputEventKind::PointerDown, {540, 900});
    Frame();
    for (int i = 1; i <= 3; ++i) {
        Touch(input::InputEventKind::PointerMove, {540, 900 + 30.0f * i});
        Frame();
    }
    Touch(input::InputEventKind::PointerUp, {540, 990});
    Frame();
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 100);
    EXPECT_EQ(scroll.Velocity(), (core::Vec2{0, 0})) << "the end stops the glide";
}

TEST_F(EventSystemTest, BackKeyArrivesAsAnEventOncePerPress) {
    int backs = 0;
    auto subscription = events->OnBack().Subscribe([&](const rx::Unit&) { ++backs; });
    input::InputEvent back;
    back.kind = input::InputEventKind::Back;
    queue.Push(back);
    Frame();
    Frame();
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace brindlemoor::ui
