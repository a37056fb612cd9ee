#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tasks/Forget.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace brindlemoor::engine {
namespace {

// A pop-up whose hide plays in its scope; destroyed, it may first destroy another object from a
// guard of its own task.
class Popup : public Component {
public:
    Popup(tween::TweenManager& tweens_, engine::GameObject* takenAlong_)
        : tweens(tweens_), takenAlong(takenAlong_) {}

    void Awake() override {
        hide = tweens.Play(
            tween::Tween::To([this] { return alpha; }, [this](float a) { alpha = a; }, 0.f, 1.0), Scope());
        tasks::RunIn(Scope(), Linger(), "Popup");
    }

    tween::TweenHandle hide;

private:
    tasks::Task<> Linger() {
        struct TakeAlong {
            engine::GameObject* object;
            ~TakeAlong() {
                if (object != nullptr) {
                    object->Destroy();
                }
            }
        } guard{takenAlong};
        const bool ended = co_await hide;
        static_cast<void>(ended);
    }

    tween::TweenManager& tweens;
    engine::GameObject* takenAlong;
    float alpha = 1;
};

// Grants the purchase once the pop-up's hide has ended.
class Shop : public Component {
public:
    Shop(Popup& popup_, bool& granted_) : popup(popup_), granted(granted_) {}

    void Awake() override { tasks::RunIn(Scope(), Purchase(popup.hide), "Shop"); }

private:
    tasks::Task<> Purchase(tween::TweenHandle hide) {
        const bool ended = co_await hide;
        static_cast<void>(ended);
        granted = true;
    }

    Popup& popup;
    bool& granted;
};

struct SweepCase {
    const char* name;
    bool popupFirst;      // the pop-up is destroyed (and swept) before the shop
    bool popupTakesShop;  // only the pop-up is destroyed; a guard of its task destroys the shop
};

class SweepOrder : public ::testing::TestWithParam<SweepCase> {
protected:
    SweepOrder() { engine.Scenes().CreateScene("Shop"); }

    Engine engine;
    tween::TweenManager tweens{engine.Time()};
};

// Every doomed component's tasks are killed before any doomed tween ends, so the shop's task never
// runs its code after the wait, whichever order the two are swept in.
TEST_P(SweepOrder, ATaskOfAComponentDestroyedInTheSameSweepNeverResumes) {
    const SweepCase& sweep = GetParam();
    bool granted = false;
    GameObject& shopObject = engine.CreateObject("ShopView");
    GameObject& popupObject = engine.CreateObject("Popup");
    Popup& popup = popupObject.AddComponent<Popup>(tweens, sweep.popupTakesShop ? &shopObject : nullptr);
    Shop& shop = shopObject.AddComponent<Shop>(popup, granted);
    engine.RunFrame(0.1);
    const Handle<Shop> shopHandle = HandleOf(shop);
    if (sweep.popupTakesShop) {
        popupObject.Destroy();
    } else if (sweep.popupFirst) {
        popupObject.Destroy();
        shopObject.Destroy();
    } else {
        shopObject.Destroy();
        popupObject.Destroy();
    }
    engine.RunFrame(0.1);
    EXPECT_FALSE(shopHandle.IsAlive());
    EXPECT_FALSE(granted);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, SweepOrder,
                         ::testing::Values(SweepCase{"PopupFirst", true, false},
                                           SweepCase{"ShopFirst", false, false},
                                           SweepCase{"ShopDoomedByAKilledTask", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace brindlemoor::engine
