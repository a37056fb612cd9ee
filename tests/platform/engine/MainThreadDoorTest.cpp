#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/engine/Engine.h"

namespace brindlemoor::engine {
namespace {

// An ad service's stand-in: a foreign thread keeps the door and calls back when it likes.
class AdService : public Component {
public:
    int loaded = 0;
};

// The thread goes on posting through the door it kept while the engine is destroyed: the posts
// after that are refused, and none reaches freed memory (the sanitizer builds check).
TEST(MainThreadDoor, AForeignThreadPostingWhileTheEngineIsDestroyed) {
    auto engine = std::make_unique<Engine>();
    engine->Scenes().CreateScene("Ads");
    std::atomic<int> ran = 0;
    std::atomic<int> accepted = 0;
    std::atomic<bool> refused = false;
    std::thread sdk([door = engine->MainThread(), &ran, &accepted, &refused] {
        while (door.Post([&ran] { ++ran; })) {
            ++accepted;
        }
        refused = true;
        EXPECT_FALSE(door.IsOpen());
    });
    while (ran < 10) {
        engine->RunFrame(0.016);
    }
    engine.reset();
    sdk.join();
    EXPECT_TRUE(refused);
    EXPECT_GE(accepted, ran);
}

// Component posts run on the main thread only while the component lives; a door a thread keeps
// after the component and then the engine went refuses or skips, never touching them.
TEST(MainThreadDoor, AComponentsPostsRunOnlyWhileItLives) {
    auto engine = std::make_unique<Engine>();
    engine->Scenes().CreateScene("Ads");
    auto& service = engine->CreateObject("Ads").AddComponent<AdService>();
    auto& other = engine->CreateObject("Other").AddComponent<AdService>();
    const ComponentDoor kept = service.MainThreadDoor();

    std::thread sdk([&] {
        EXPECT_TRUE(service.PostToMainThread([&service] { ++service.loaded; }));
        EXPECT_TRUE(kept.Post([&service] { ++service.loaded; }));
        EXPECT_TRUE(other.PostToMainThread([&other] { ++other.loaded; }));
    });
    sdk.join();
    EXPECT_EQ(service.loaded, 0) << "nothing runs off the main thread or before the queue step";
    engine->RunFrame(0.016);
    EXPECT_EQ(service.loaded, 2);
    EXPECT_EQ(other.loaded, 1);

    bool ranForDestroyed = false;
    std::thread late([&] { EXPECT_TRUE(kept.Post([&ranForDestroyed] { ranForDestroyed = true; })); });
    late.join();
    service.Destroy();  // before the queue step of the next frame
    engine->RunFrame(0.016);
    EXPECT_FALSE(ranForDestroyed);

    engine.reset();
    std::thread afterEngine([&] { EXPECT_FALSE(kept.Post([&ranForDestroyed] { ranForDestroyed = true; })); });
    afterEngine.join();
    EXPECT_FALSE(ranForDestroyed);
}

}  // namespace
}  // namespace brindlemoor::engine
