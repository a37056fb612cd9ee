/*
 * Exercises the two ready-made owners of a saver, one living as an engine component and one as an
 * asset, through small subclasses that store a single number. The component tests drive loading by
 * running engine frames, and the asset tests by enabling the asset or loading it in the
 * background. Delayed and background work moves on only when the environment is pumped or its
 * clock advanced, so each test controls when a write can happen. Results are checked through
 * listeners, write counts, the log and the saved file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaverTestEnvironment.h"
#include "data/saver/SaverAssetlet.h"
#include "data/saver/SaverScenelet.h"
#include "platform/engine/Engine.h"

namespace brindlemoor::data {
namespace {

struct Progress {
    std::int32_t stars = 0;

    // Hands the visitor a key and a reference to the member, so one listing can serve for reading
    // the value and for filling it.
    template <class V>
    void Fields(V& v) {
        v("stars", stars);
    }
};

class ProgressScenelet : public SaverScenelet<Progress> {
public:
    explicit ProgressScenelet(rx::TimerScheduler& clock) : timers(clock) {}

protected:
    std::string SaverPath() const override { return "progress"; }
    std::string SaverFileName() const override { return "stars.dat"; }
    rx::TimerScheduler& SaverTimers() const override { return timers; }
    std::shared_ptr<Progress> PrepareData(std::shared_ptr<Progress> loaded) override {
        // A fresh record's 0 becomes 1, while a stored 5 stays 5. The tests use that 1 to see that
        // the repair ran before anyone was told of the data.
        loaded->stars = std::max(loaded->stars, 1);  // a derived class repairs what it loads
        return loaded;
    }

private:
    // Held by reference, so the clock must outlive the component; the tests declare the
    // environment before the engine for this reason.
    rx::TimerScheduler& timers;
};

class Listener : public engine::Component, public ISaverOnLoadedListener<Progress> {
public:
    // Copies the number at the time of the call, so later changes to the shared record do not
    // alter what was heard.
    void OnLoaded(const std::shared_ptr<Progress>& data) override { heard.push_back(data->stars); }
    std::vector<int> heard;
};

// Its subscription stays safe to dispose after it is gone, as the interface asks.
class Modifier : public engine::Component, public ISaverDataModifier<Progress> {
public:
    using OnModified = std::function<void(const std::shared_ptr<Progress>&)>;
    // There is one slot: a second registration replaces the first handler, and disposing of either
    // subscription empties the slot, whichever handler is in it.
    rx::Subscription RegisterDataModifiedListener(OnModified onModified) override {
        *listener = std::move(onModified);
        // The weak pointer tells whether the slot still exists. Once the component has gone, the
        // lock fails and disposal does nothing; a plain pointer would dangle.
        return rx::Subscription([weak = std::weak_ptr(listener)] {
            if (const auto target = weak.lock()) {
                *target = nullptr;
            }
        });
    }
    // Tests look into this slot to see whether the scenelet is registered, and call it to play the
    // part of a modification.
    std::shared_ptr<OnModified> listener = std::make_shared<OnModified>();
};

TEST(DataSaverScenelet, LoadsOnStartAndSavesModificationsAndOnPause) {
    testing::SaverTestEnvironment env;
    engine::Engine engine;
    engine.Scenes().CreateScene("Test");
    engine::GameObject& object = engine.CreateObject("progress");
    auto& listener = object.AddComponent<Listener>();
    auto& modifier = object.AddComponent<Modifier>();
    auto& scenelet = object.AddComponent<ProgressScenelet>(env.timers);
    std::vector<int> loadedStream;
    std::vector<int> modifiedStream;
    auto loadedSubscription =
        scenelet.OnDataLoaded().Subscribe([&](const auto& data) { loadedStream.push_back(data->stars); });
    auto modifiedSubscription =
        scenelet.OnDataModified().Subscribe([&](const auto& data) { modifiedStream.push_back(data->stars); });
    // Adding the component does not make its saver yet; that happens in the first frame.
    EXPECT_FALSE(scenelet.HasSaver());

    engine.RunFrame(0.016);
    // Checked without pumping, so the first load has to finish within the frame itself. There is
    // no file yet, so the default 0 is repaired to 1.
    ASSERT_TRUE(scenelet.Loaded());
    EXPECT_EQ(scenelet.Data()->stars, 1);
    EXPECT_EQ(listener.heard, (std::vector<int>{1}));
    EXPECT_EQ(loadedStream, (std::vector<int>{1}));

    ASSERT_TRUE(*modifier.listener);
    (*modifier.listener)(std::make_shared<Progress>(Progress{5}));
    // The stream reports the change during the call, before the timer has moved or anything has
    // been written.
    EXPECT_EQ(modifiedStream, (std::vector<int>{5}));
    env.AdvanceTo(1.0);
    // A single write in total also shows that the first load and its repair did not write
    // anything.
    EXPECT_EQ(env.Writes(), 1);
    // Reads the file independently of the scenelet; the path is the root, then SaverPath, then
    // SaverFileName.
    EXPECT_EQ(Saver<Progress>::Load(env.Root().string() + "/progress/stars.dat")->stars, 5);

    // Pausing has to save by itself: the data has not been modified again, and pumping leaves the
    // timer clock at 1.0.
    engine.SetApplicationPaused(true);
    env.Pump();
    EXPECT_EQ(env.Writes(), 2);
}

// A listener destroyed before a later load is skipped, not called through a dangling pointer, and
// the scenelet's registrations with its modifiers end with it.
TEST(DataSaverScenelet, ListenersAndModifiersMayDieFirst) {
    testing::SaverTestEnvironment env;
    engine::Engine engine;
    engine.Scenes().CreateScene("Test");
    engine::GameObject& object = engine.CreateObject("progress");
    auto& staying = object.AddComponent<Listener>();
    auto& leaving = object.AddComponent<Listener>();
    auto& modifier = object.AddComponent<Modifier>();
    auto& scenelet = object.AddComponent<ProgressScenelet>(env.timers);
    engine.RunFrame(0.016);
    // Both listeners have heard the first load, so the one that leaves was really registered. Its
    // reference must not be used after the sweep below.
    ASSERT_EQ(leaving.heard.size(), 1u);

    leaving.Destroy();
    engine.RunFrame(0.016);  // swept: its memory is gone
    auto load = scenelet.LoadAsync();
    env.Pump();
    ASSERT_TRUE(load.IsDone());
    // One call from the first frame and one from this load.
    EXPECT_EQ(staying.heard.size(), 2u);

    // The handler is still set here, so finding the slot empty at the end can only come from the
    // scenelet's destruction.
    ASSERT_TRUE(*modifier.listener);
    scenelet.Destroy();
    engine.RunFrame(0.016);
    EXPECT_FALSE(*modifier.listener);
}

TEST(DataSaverScenelet, WithoutASaverTheOperationsFail) {
    testing::SaverTestEnvironment env;
    engine::Engine engine;
    engine.Scenes().CreateScene("Test");
    auto& scenelet = engine.CreateObject("progress").AddComponent<ProgressScenelet>(env.timers);
    // No frame has run, so there is no saver. Load throws at once, while Save returns a faulted
    // task that the caller has to inspect.
    EXPECT_THROW(scenelet.Load(), std::logic_error);
    EXPECT_TRUE(scenelet.Save().IsFaulted());
    // One message from each of the two failed calls.
    EXPECT_EQ(env.capture->Count("[SaverScenelet`1<Progress>] - ***: Saver is not initialized!"), 2);
    EXPECT_FALSE(std::filesystem::exists(env.Root() / "progress"));
}

// The saver is optional at construction, so tests can cover both an asset that is ready and one
// that has to make its saver on first use.
class ProgressAssetlet : public SaverAssetlet<Progress> {
public:
    ProgressAssetlet(rx::TimerScheduler& clock, bool withSaver) : timers(clock) {
        if (withSaver) {
            // Called from this class's own constructor body, where the overrides below are already
            // in effect and the clock is bound. From a base constructor the overrides would not be
            // reached.
            InitSaver();
        }
    }
    std::vector<int> loads;

protected:
    std::string SaverPath() const override { return "progress"; }
    std::string SaverFileName() const override { return "asset.dat"; }
    rx::TimerScheduler& SaverTimers() const override { return timers; }
    // Records the value unrepaired, so a default record shows up as 0 here and not as the
    // scenelet's 1.
    void OnDataLoaded(const std::shared_ptr<Progress>& loaded) override { loads.push_back(loaded->stars); }

private:
    rx::TimerScheduler& timers;
};

TEST(DataSaverAssetlet, LoadsWhenEnabledAndSaves) {
    testing::SaverTestEnvironment env;
    {
        ProgressAssetlet asset(env.timers, true);
        asset.OnEnable();
        EXPECT_EQ(asset.loads, (std::vector<int>{0}));
        // Changes the loaded record in place; the delayed save is given no data and writes what
        // the asset holds.
        asset.Data()->stars = 3;
        asset.SaveDelayed(std::chrono::milliseconds(500));
        // Reaching the 500 ms deadline exactly is enough for the save to run.
        env.AdvanceTo(0.5);
        EXPECT_EQ(env.Writes(), 1);
    }
    // The first asset has gone out of scope, so the 3 has to come from what it saved.
    ProgressAssetlet again(env.timers, true);
    auto load = again.LoadAsync();
    env.Pump();
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(again.loads, (std::vector<int>{3}));
}

TEST(DataSaverAssetlet, WithoutASaverMakesOneThatGivesTheDefault) {
    testing::SaverTestEnvironment env("device-123", {{"debug", true}});
    ProgressAssetlet asset(env.timers, false);
    EXPECT_FALSE(asset.HasSaver());
    // Enabling makes the missing saver first and then loads with it, leaving the default record
    // since nothing was saved.
    asset.OnEnable();
    EXPECT_TRUE(asset.HasSaver());
    EXPECT_EQ(asset.Data()->stars, 0);
    EXPECT_TRUE(env.capture->Contains(
        "[SaverAssetlet`1<Progress>] - ***: Saver had not been initialized. Doing it automaticly."));
}

TEST(DataSaverAssetlet, LoadingInTheBackgroundWithoutASaverMakesOneToo) {
    testing::SaverTestEnvironment env;
    ProgressAssetlet asset(env.timers, false);
    // OnEnable is not called here, so LoadAsync has to make the saver on its own.
    auto load = asset.LoadAsync();
    env.Pump();
    ASSERT_TRUE(load.IsDone());
    EXPECT_TRUE(asset.HasSaver());
    EXPECT_EQ(asset.Data()->stars, 0);
}

}  // namespace
}  // namespace brindlemoor::data
