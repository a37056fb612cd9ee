#include "data/prefs/ComfortSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "kit/UniqueHash.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::data {
namespace {

class ComfortSettingsTest : public ::testing::Test {
protected:
    static std::string Key(const char* key) { return key + std::to_string(kit::UniqueHash::Hash()); }

    testing::ScratchFolder folder;
    services::ScopedPlatform platform{services::PlatformServices{
        .device = std::make_shared<services::FakeDevice>("comfort", folder.Path())}};
};

TEST_F(ComfortSettingsTest, AFreshDeviceHasTheDesignedPaceAtOneTimesWithMotionAndRightHanded) {
    const ComfortSettings settings;
    EXPECT_EQ(settings.Pace().Value(), PourPace::Designed);
    EXPECT_EQ(settings.AutoPlaySpeed().Value(), 1);
    EXPECT_FALSE(settings.ReducedMotion().Value());
    EXPECT_FALSE(settings.LeftHanded().Value());
}

TEST_F(ComfortSettingsTest, EveryChangeIsStoredAtOnceAndReadBackByTheNextStart) {
    {
        ComfortSettings settings;
        int changes = 0;
        auto counting = settings.Pace().AsObservable().Subscribe([&](const PourPace&) { ++changes; });
        settings.SetPace(PourPace::Brisk);
        settings.SetAutoPlaySpeed(4);
        settings.SetReducedMotion(true);
        settings.SetLeftHanded(true);
        EXPECT_EQ(changes, 2) << "the value at subscription, then the change";
    }
    EXPECT_EQ(prefs::Preferences::Current().GetInt(Key(ComfortSettings::PaceKey)), 1);
    EXPECT_EQ(prefs::Preferences::Current().GetInt(Key(ComfortSettings::AutoPlaySpeedKey)), 4);
    const ComfortSettings next;
    EXPECT_EQ(next.Pace().Value(), PourPace::Brisk);
    EXPECT_EQ(next.AutoPlaySpeed().Value(), 4);
    EXPECT_TRUE(next.ReducedMotion().Value());
    EXPECT_TRUE(next.LeftHanded().Value());
}

TEST_F(ComfortSettingsTest, OnlyOneTwoAndFourTimesAreSpeeds) {
    ComfortSettings settings;
    for (const int speed : {0, 3, 8, -1}) {
        EXPECT_THROW(settings.SetAutoPlaySpeed(speed), std::invalid_argument) << speed;
    }
    EXPECT_EQ(settings.AutoPlaySpeed().Value(), 1);
    prefs::Preferences::Current().SetInt(Key(ComfortSettings::AutoPlaySpeedKey), 3);  // an edited file
    EXPECT_EQ(ComfortSettings().AutoPlaySpeed().Value(), 1);
}

}  // namespace
}  // namespace brindlemoor::data
