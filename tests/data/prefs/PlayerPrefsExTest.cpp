#include <gtest/gtest.h>

#include "data/prefs/PlayerPrefsEx.h"
#include "data/prefs/PlayerPrefsExBool.h"
#include "data/prefs/PlayerPrefsExDateTime.h"
#include "data/prefs/PlayerPrefsExFloat.h"
#include "kit/UniqueHash.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"

namespace brindlemoor::data {
namespace {

using namespace std::chrono;

// A device of its own with a fresh data folder, so every test starts with no preferences.
class PlayerPrefsExTest : public ::testing::Test {
protected:
    void UseDevice(const std::string& id) {
        platform = std::make_unique<services::ScopedPlatform>(
            services::PlatformServices{.device = std::make_shared<services::FakeDevice>(id, folder.Path())});
    }
    prefs::PreferenceStore& Store() { return prefs::Preferences::Current(); }

    testing::ScratchFolder folder;
    std::unique_ptr<services::ScopedPlatform> platform;
};

TEST_F(PlayerPrefsExTest, KeysEndWithTheDeviceHashSoEachDeviceKeepsItsOwnValue) {
    UseDevice("device-a");
    PlayerPrefsExFloat onA("save_volumeMusic", 1.0f);
    onA.SetValue(0.0f);
    EXPECT_EQ(onA.Key(), "save_volumeMusic" + std::to_string(kit::UniqueHash::Of("device-a")));
    EXPECT_EQ(PlayerPrefsExFloat("save_volumeMusic", 1.0f).Key(), onA.Key());

    UseDevice("device-b");
    PlayerPrefsExFloat onB("save_volumeMusic", 1.0f);
    EXPECT_NE(onB.Key(), onA.Key());
    EXPECT_EQ(onB.Value(), 1.0f);
    EXPECT_EQ(Store().GetFloat(onA.Key(), -1.0f), 0.0f);
}

TEST_F(PlayerPrefsExTest, ANegativeHashGivesALeadingMinus) {
    UseDevice("a");  // FNV-1a of "a" is 0xe40c292c, negative as a signed number
    EXPECT_EQ(PlayerPrefsExBool("Appodeal-Consent", false).Key(), "Appodeal-Consent-468965076");
}

TEST_F(PlayerPrefsExTest, BoolReadsItsDefaultUntilStoredAsOneOrZero) {
    UseDevice("device");
    PlayerPrefsExBool consent("Appodeal-Consent", true);
    EXPECT_TRUE(consent.Value());

    consent.SetValue(false);

    EXPECT_FALSE(consent.Value());
    EXPECT_EQ(Store().GetInt(consent.Key(), -1), 0);
    Store().SetInt(consent.Key(), 2);  // only 1 is true
    EXPECT_FALSE(consent.Value());
    PlayerPrefsEx::SetBool("plain", true);
    EXPECT_EQ(Store().GetInt("plain"), 1);
    EXPECT_TRUE(PlayerPrefsEx::GetBool("plain", false));
}

TEST_F(PlayerPrefsExTest, DateTimeRoundTripsToTheSecond) {
    UseDevice("device");
    DateTime asked = sys_days{2026y / December / 22} + 23h + 59min + 58s;
    PlayerPrefsExDateTime requestDate("Appodeal-Conset-Request-Date", MinDateTime);
    EXPECT_EQ(requestDate.Value(), MinDateTime);

    requestDate.SetValue(asked);

    EXPECT_EQ(requestDate.Value(), asked);
    EXPECT_EQ(Store().GetString(requestDate.Key()), "2026-12-22T23:59:58Z");
    PlayerPrefsEx::SetDateTime("earliest", MinDateTime);
    EXPECT_EQ(PlayerPrefsEx::GetDateTime("earliest", asked), MinDateTime);
}

TEST_F(PlayerPrefsExTest, AStoredValueThatIsNoDateTimeReadsAsTheDefault) {
    UseDevice("device");
    DateTime fallback = sys_days{2020y / January / 1};
    const std::vector<std::string> texts = {
        "22.12.2026 23:59:58",  "2026-12-22 23:59:58", "2026-02-30T00:00:00Z", "2026-12-22T24:00:00Z",
        "0000-01-01T00:00:00Z", "2026-12-22T23:59:58", "2026-12-22T23:59:5xZ", "",
    };
    for (const std::string& text : texts) {
        Store().SetString("date", text);
        EXPECT_EQ(PlayerPrefsEx::GetDateTime("date", fallback), fallback) << text;
    }
    Store().SetInt("date", 5);
    EXPECT_EQ(PlayerPrefsEx::GetDateTime("date", fallback), fallback);
}

TEST_F(PlayerPrefsExTest, AValueOfAnotherTypeReadsAsTheDefault) {
    UseDevice("device");
    PlayerPrefsExFloat volume("save_volumeUI", 1.0f);
    Store().SetString(volume.Key(), "0.5");
    EXPECT_EQ(volume.Value(), 1.0f);
    PlayerPrefsExBool flag("flag", true);
    Store().SetFloat(flag.Key(), 0.0f);
    EXPECT_TRUE(flag.Value());
}

TEST_F(PlayerPrefsExTest, StoredValuesSurviveARestart) {
    UseDevice("device");
    PlayerPrefsExFloat("save_volumeGame", 1.0f).SetValue(0.5f);
    std::string key = PlayerPrefsExFloat("save_volumeGame", 1.0f).Key();

    prefs::PreferenceStore reopened(folder / prefs::Preferences::FileName);

    EXPECT_EQ(reopened.GetFloat(key), 0.5f);
}

}  // namespace
}  // namespace brindlemoor::data
