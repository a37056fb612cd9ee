#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/tasks/Tasks.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::testing {
namespace {

// A pop-up that publishes its close and never sends it: it is destroyed unclosed.
class Popup : public engine::Component {
public:
    rx::Observable<rx::Unit> OnClosed() const { return closed.AsObservable(); }

private:
    rx::Subject<rx::Unit> closed;
};

// Awaits the pop-up's close to grant a purchase; notes how its wait ended.
class Shop : public engine::Component {
public:
    explicit Shop(std::vector<std::string>& journal) : log(journal) {}

    void AwaitClose(const Popup& popup) { tasks::RunIn(Scope(), Grant(popup.OnClosed()), "Shop"); }

private:
    struct Unwound {
        std::vector<std::string>& log;
        ~Unwound() { log.push_back("wait ended"); }
    };

    tasks::Task<> Grant(rx::Observable<rx::Unit> closed) {
        Unwound unwound{log};
        co_await tasks::NextValue(closed);
        log.push_back("granted");
    }

    std::vector<std::string>& log;
};

struct DestroyCase {
    const char* name;
    bool destroyShop;
    bool shopFirst;  // the shop's object comes first in the scene, so it is swept first
};

class DestroyedPublisher : public ::testing::TestWithParam<DestroyCase> {};

// However the objects are ordered and whether or not the waiter goes in the same sweep, the wait
// ends in the frame the pop-up goes and nothing after it runs.
TEST_P(DestroyedPublisher, EndsTheWaitOnItsStream) {
    const DestroyCase& destroyCase = GetParam();
    TestWorld world;
    std::vector<std::string> log;
    Shop* shop = nullptr;
    Popup* popup = nullptr;
    world.LoadScene("Game", [&](engine::Scene& scene) {
        if (destroyCase.shopFirst) {
            shop = &scene.CreateObject("Shop").AddComponent<Shop>(log);
        }
        popup = &scene.CreateObject("Popup").AddComponent<Popup>();
        if (!destroyCase.shopFirst) {
            shop = &scene.CreateObject("Shop").AddComponent<Shop>(log);
        }
    });
    shop->AwaitClose(*popup);
    world.RunFrames(3);
    EXPECT_TRUE(log.empty());

    popup->GameObject().Destroy();
    if (destroyCase.destroyShop) {
        shop->GameObject().Destroy();
    }
    world.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"wait ended"}));
    world.RunFrames(3);
    EXPECT_EQ(log.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyedPublisher,
                         ::testing::Values(DestroyCase{"PopupAlone", false, true},
                                           DestroyCase{"BothShopFirst", true, true},
                                           DestroyCase{"BothPopupFirst", true, false}),
                         [](const ::testing::TestParamInfo<DestroyCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace brindlemoor::testing
