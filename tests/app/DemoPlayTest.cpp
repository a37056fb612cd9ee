// The demo's pop-up and board played as a player plays them: taps and drags through the host's
// input queue and the event system, on the test world's simulated clock.
#include <gtest/gtest.h>

#include <chrono>

#include "app/DemoBoard.h"
#include "app/DemoInterface.h"
#include "app/DemoPopup.h"
#include "app/DemoScene.h"
#include "app/HeadlessSettings.h"
#include "level/LevelContent.h"
#include "platform/engine/GameObject.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/NullHost.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/render/CameraView.h"
#include "platform/render/SortingGroup.h"
#include "platform/services/Assets.h"
#include "platform/testing/TestWorld.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"

namespace brindlemoor::app {
namespace {

using namespace std::chrono_literals;

// The whole demo in a test world, its frames run through a frame loop on a null host.
class Demo {
public:
    // Sprites are registered before the scene that uses them loads. The builder keeps this
    // object's address and reads its palette and interface whenever the scene is built, so a Demo
    // must stay where it was made.
    Demo()
        : interface(loop, world.Engine(), texts, 5ms), palette(level::LoadPalette(Assets / "palette.json")) {
        DemoScene::RegisterSprites(loop.Sprites());
        world.LoadScene(DemoScene::Name, [this](engine::Scene& scene) {
            DemoScene::Build(scene, palette);
            interface.Build(scene);
        });
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            loop.RunFrame(world.StepSeconds());
        }
    }

    // One event per frame, so that a press, its moves and its release are handled in separate
    // frames; the fixed pointer id makes them one finger's gesture.
    void Pointer(input::InputEventKind kind, core::Vec2 screen) {
        input::InputEvent event;
        event.kind = kind;
        event.device = input::PointerDevice::Touch;
        event.pointerId = 3;
        event.position = screen;
        host.PushEvent(event);
        Frames(1);
    }

    void Tap(core::Vec2 screen) {
        Pointer(input::InputEventKind::PointerDown, screen);
        Pointer(input::InputEventKind::PointerUp, screen);
    }

    static core::Vec2 Screen(core::Vec3 world) {
        return render::CameraView({0, 0}, DemoScene::CameraSize, core::LogicalScreenSize)
            .WorldToScreen(world);
    }

    // Waits for the ad SDK's threads to have answered; their answers run at the next frame.
    void AnswersArrive() {
        // Answers held back by HoldAnswers are let through by this wait as well, as the tests
        // below count on.
        interface.AdSdk().WaitForAnswers();
        Frames(1);
    }

    views::View& Popup() { return *world.Project().Resolve<views::Signals>().FindView("Popup", "Video"); }
    DemoBoard& Board() { return *world.Engine().FindObjectOfType<DemoBoard>(); }
    int Clicks() { return world.Engine().FindObjectOfType<DemoClickCounter>()->Clicks(); }
    bool Logged(const std::string& text) { return world.Log().Contains(text); }

    // Declared in the order they depend on each other: the loop needs the host and the engine, and
    // the interface needs the loop, the engine and the texts. They are destroyed the other way
    // round.
    testing::TestWorld world{1.0 / 60};
    host::NullHost host;
    // The callback drops the duration the loop hands it, since the test world steps its own clock;
    // one loop frame is one world frame.
    host::FrameLoop loop{host, world.Engine(), [this](double) { world.RunFrame(); }};
    localization::Localization texts{std::make_shared<services::FileAssets>(Assets),
                                     localization::FixedLocales({"en"})};
    DemoInterface interface;
    std::vector<puzzle::ColorUnit> palette;
};

TEST(DemoPopupTest, TheVideoAnswerFromItsThreadClosesThePopupAndTheOpenerLogsIt) {
    Demo demo;
    demo.interface.AdSdk().HoldAnswers();  // the ad cannot load before the early tap below
    demo.Tap(DemoInterface::VideoButtonCentre);
    ASSERT_TRUE(demo.Popup().IsVisible());
    demo.Frames(20);
    // This early tap must do nothing yet: the ad's answer is still held, so the pop-up may not
    // close with a reward.
    demo.Tap(DemoInterface::WatchButtonCentre);

    demo.AnswersArrive();
    EXPECT_FALSE(demo.Logged("ad closed")) << "the video button waited for the ad";
    EXPECT_TRUE(demo.Logged("[DemoRewardedVideo] - ***: ad loaded"));
    demo.Tap(DemoInterface::WatchButtonCentre);
    demo.AnswersArrive();
    EXPECT_TRUE(demo.Logged("[DemoRewardedVideo] - ***: ad closed, reward granted"));
    EXPECT_TRUE(demo.Logged("[DemoPopupOpener] - ***: pop-up closed: reward granted"));
    EXPECT_FALSE(demo.Popup().IsVisible());

    // The hide ends although the video button pulses forever, so the dimmer is gone.
    demo.Frames(30);
    EXPECT_FALSE(demo.Popup().GameObject().ActiveSelf());
    demo.Tap(DemoInterface::ButtonCentre);
    EXPECT_EQ(demo.Clicks(), 1);
}

TEST(DemoPopupTest, TheDimmerTakesThePressesBelowUntilCloseAnswersClosed) {
    Demo demo;
    demo.Tap(DemoInterface::VideoButtonCentre);
    demo.Frames(30);
    demo.Tap(DemoInterface::ButtonCentre);
    EXPECT_EQ(demo.Clicks(), 0) << "under the dimmer";

    demo.Tap(DemoInterface::CloseButtonCentre);
    // Logged within the tap's own frames, before the hide has played out; the 30 frames after it,
    // half a second, let the dimmer go before the button is tried again.
    EXPECT_TRUE(demo.Logged("[DemoPopupOpener] - ***: pop-up closed: closed"));
    demo.Frames(30);
    demo.Tap(DemoInterface::ButtonCentre);
    EXPECT_EQ(demo.Clicks(), 1);

    // Opened again, it awaits its next close.
    demo.Tap(DemoInterface::VideoButtonCentre);
    EXPECT_TRUE(demo.Popup().IsVisible());
}

TEST(DemoPopupTest, TheDemoDestroyedWhileTheVideoAnswerIsOnItsWayRunsNothing) {
    Demo demo;
    demo.Tap(DemoInterface::VideoButtonCentre);
    demo.AnswersArrive();
    ASSERT_TRUE(demo.Logged("ad loaded"));
    demo.interface.AdSdk().HoldAnswers();  // the video's answer comes only once the demo is gone
    demo.Tap(DemoInterface::WatchButtonCentre);

    // Unloading is asynchronous, so two frames pass before the component is checked to be gone.
    // The video's answer is still held then, which makes it arrive after its receiver.
    demo.world.Engine().Scenes().UnloadSceneAsync(DemoScene::Name);
    demo.Frames(2);
    ASSERT_EQ(demo.world.Engine().FindObjectOfType<DemoPopup>(), nullptr);
    demo.AnswersArrive();  // the thread posts to the component that is gone
    demo.Frames(2);
    EXPECT_FALSE(demo.Logged("ad closed"));
    EXPECT_FALSE(demo.Logged("pop-up closed"));
}

// A drag from `from` to `to` (world points), a frame for each step, then the item's glide home.
void Drag(Demo& demo, core::Vec3 from, core::Vec3 to) {
    // The stop halfway gives the board a path of moves instead of one jump. The 20 frames at the
    // end give the glide a third of a second.
    demo.Pointer(input::InputEventKind::PointerDown, Demo::Screen(from));
    demo.Pointer(input::InputEventKind::PointerMove, Demo::Screen(core::Lerp(from, to, 0.5f)));
    demo.Pointer(input::InputEventKind::PointerMove, Demo::Screen(to));
    demo.Pointer(input::InputEventKind::PointerUp, Demo::Screen(to));
    demo.Frames(20);
}

int KindAt(DemoBoard& board, int slot) {
    const DemoBoardItem* item = board.ItemAt(slot);
    return item == nullptr ? -1 : item->Kind();
}

TEST(DemoBoardTest, TheDraggedItemStaysUnderTheFingerFromThePressAndIsDrawnOverTheOthers) {
    Demo demo;
    DemoBoardItem& item = *demo.Board().ItemAt(0);
    // Pressing off the item's centre tells an item that keeps its grip from one that snaps its
    // centre to the finger.
    const core::Vec3 press = DemoBoard::SlotCentre(0) + core::Vec3{0.15f, -0.1f, 0};
    const core::Vec3 finger{-1.5f, 3.0f, 0};
    demo.Pointer(input::InputEventKind::PointerDown, Demo::Screen(press));
    demo.Pointer(input::InputEventKind::PointerMove, Demo::Screen(finger));
    // The offset from press to centre is (-0.15, 0.1), so with the finger at (-1.5, 3.0) the
    // item's centre belongs at (-1.65, 3.1).
    const core::Vec3 expected = finger + (DemoBoard::SlotCentre(0) - press);
    EXPECT_NEAR(item.Transform().Position().x, expected.x, 0.02f);
    EXPECT_NEAR(item.Transform().Position().y, expected.y, 0.02f);
    EXPECT_EQ(item.GetComponent<render::SortingGroup>()->SortingOrder(), DemoBoardItem::DraggedOrder);
    demo.Pointer(input::InputEventKind::PointerUp, Demo::Screen(finger));
    // The order drops back in the frame of the release, without waiting for the glide home.
    EXPECT_EQ(item.GetComponent<render::SortingGroup>()->SortingOrder(), DemoBoardItem::RestingOrder);
}

TEST(DemoBoardTest, TwoOfAKindMergeIntoOneOfTheNextKindAndTheDraggedOneIsGone) {
    Demo demo;
    DemoBoard& board = demo.Board();
    const size_t items = demo.world.Engine().FindObjectsOfType<DemoBoardItem>().size();
    // A handle instead of a reference, because the merge destroys this item and a handle can still
    // be asked afterwards whether it lives.
    const engine::Handle<DemoBoardItem> dragged = engine::HandleOf(*board.ItemAt(0));
    Drag(demo, DemoBoard::SlotCentre(0), DemoBoard::SlotCentre(1));
    EXPECT_FALSE(dragged.IsAlive());
    EXPECT_EQ(KindAt(board, 0), -1);
    EXPECT_EQ(KindAt(board, 1), 1);
    EXPECT_EQ(demo.world.Engine().FindObjectsOfType<DemoBoardItem>().size(), items - 1);
    EXPECT_TRUE(demo.Logged("[DemoBoard] - ***: merged into kind 1 at slot 1"));

    // The merged item merges again with one of its new kind; a press where the first one was finds nothing.
    Drag(demo, DemoBoard::SlotCentre(1), DemoBoard::SlotCentre(2));
    // Slot 2 held an item of kind 1 from the start, so the chain runs 0 with 0 to 1, then 1 with 1
    // to 2.
    EXPECT_EQ(KindAt(board, 2), 2);
    Drag(demo, DemoBoard::SlotCentre(0), DemoBoard::SlotCentre(3));
    EXPECT_EQ(KindAt(board, 3), -1);
}

TEST(DemoBoardTest, ADropWhereNoMergeIsPossibleMovesOrReturnsTheItem) {
    struct Case {
        const char* what;
        int from;
        core::Vec3 to;
        int endSlot;  // where the dragged item ends
    };
    // Slot 3 starts empty and slot 2 holds another kind, as the cases need. The last one drops 0.3
    // off the centre, still over its own slot, and must not merge the item with itself.
    const Case cases[] = {
        {"onto an empty slot", 0, DemoBoard::SlotCentre(3), 3},
        {"off the board", 0, {2, 0, 0}, 0},
        {"onto another kind", 0, DemoBoard::SlotCentre(2), 0},
        {"onto itself", 0, DemoBoard::SlotCentre(0) + core::Vec3{0.3f, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        // A fresh demo for each case, so that a moved item cannot change the board of the next
        // one.
        Demo demo;
        DemoBoard& board = demo.Board();
        DemoBoardItem& item = *board.ItemAt(c.from);
        // SlotAt gives a negative number off the board, and such a drop has no slot whose item
        // could be compared.
        const int dropSlot = DemoBoard::SlotAt(c.to);
        const int kindThere = dropSlot < 0 ? -1 : KindAt(board, dropSlot);
        Drag(demo, DemoBoard::SlotCentre(c.from), c.to);
        // Compares addresses, so the very item that was dragged has to be there and not an equal
        // one.
        EXPECT_EQ(board.ItemAt(c.endSlot), &item) << c.what;
        EXPECT_EQ(item.Slot(), c.endSlot) << c.what;
        EXPECT_EQ(item.Kind(), 0) << c.what;
        EXPECT_NEAR(item.Transform().Position().x, DemoBoard::SlotCentre(c.endSlot).x, 1e-3f) << c.what;
        EXPECT_NEAR(item.Transform().Position().y, DemoBoard::SlotCentre(c.endSlot).y, 1e-3f) << c.what;
        if (c.endSlot != c.from) {
            EXPECT_EQ(board.ItemAt(c.from), nullptr) << c.what;
        } else if (dropSlot >= 0) {
            EXPECT_EQ(KindAt(board, dropSlot), kindThere) << c.what << ": the other stays";
        }
    }
}

}  // namespace
}  // namespace brindlemoor::app
