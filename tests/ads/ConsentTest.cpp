/*
 * Checks when the user is asked for consent to data collection, and what is stored after the
 * answer. Stored consent, the date of the last request and a pinned clock decide whether
 * initialisation sends a request to the fake SDK. From there the SDK's answers lead on step by
 * step: the information arrives, then the form loads, is shown and is closed. Answers come from
 * the SDK's thread and take effect when a frame runs, so the order of answer and frame matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/AppodealSimplifier.h"
#include "data/prefs/PlayerPrefsExBool.h"
#include "data/prefs/PlayerPrefsExDateTime.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::ads {
namespace {

using namespace std::chrono;

// Noon, so that an hour before is the same day wherever the machine's clock is set.
const data::DateTime Now = sys_days{2026y / June / 15} + 12h;

class ConsentTest : public testing::AdsFixture {
protected:
    // Makes Initialize start the consent flow, with `force` deciding whether a request made
    // earlier today still blocks a new one. The clock is pinned on each call, so a case that
    // resets first still runs at Now.
    void UseConsentSettings(bool force) {
        UseAsset(nlohmann::json{{"appodealApiKeyAndroid", "key"},
                                {"debug", true},
                                {"support_GDPR_CCPA", true},
                                {"support_GDPR_CCPA_OnInitialize", true},
                                {"support_GDPR_CCPA_Force", force}});
        AppodealSimplifier::SetClockForTests([] { return Now; });
    }
    static data::PlayerPrefsExBool StoredConsent() { return {"Appodeal-Consent", false}; }
    // The default stands for never asked. Both keys must match those the ads code uses, letter for
    // letter, or the tests would read defaults.
    static data::PlayerPrefsExDateTime AskedAt() {
        return {"Appodeal-Conset-Request-Date", data::MinDateTime};
    }
};

TEST_F(ConsentTest, TheFlowStartsUnlessAskedTodayWithoutForceOrAlreadyGranted) {
    struct Case {
        const char* name;
        bool force;
        bool storedConsent;
        data::DateTime askedAt;
        bool asks;
        const char* line;  // the outcome line when it does not ask
    };
    // Two rules stop a request: one already made on this date, unless forced, and consent already
    // stored. The last row meets both and logs the first, so the date is checked before the
    // consent. Dates compare with their year: 15 June 2025 does not count as today on 15 June
    // 2026.
    const std::vector<Case> cases{
        {"asked an hour ago, no force", false, false, Now - 1h, false,
         "Appodeal.RequestConsentIfNeeded already asked today. Will try tomorrow"},
        {"asked the same day a year before, no force", false, false, sys_days{2025y / June / 15} + 9h, true,
         ""},
        {"asked an hour ago, forced", true, false, Now - 1h, true, ""},
        {"never asked", false, false, data::MinDateTime, true, ""},
        {"consent stored, forced", true, true, data::MinDateTime, false, "Consent already granted."},
        {"consent stored, asked today, no force", false, true, Now - 1h, false,
         "Appodeal.RequestConsentIfNeeded already asked today. Will try tomorrow"},
    };
    for (const Case& c : cases) {
        // The flow asks at most once per process, so without a reset the later cases would not
        // ask.
        AppodealSimplifier::ResetForTests();
        sdk = std::make_shared<testing::FakeAdSdk>();
        UseConsentSettings(c.force);
        StoredConsent().SetValue(c.storedConsent);
        AskedAt().SetValue(c.askedAt);
        brindlemoor::testing::TestWorld world;
        AppodealSimplifier::Initialize();
        AppodealSimplifier::Initialize();
        world.RunFrames(2);
        const std::vector<std::string> calls = sdk->Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "consent info request"), c.asks ? 1 : 0) << c.name;
        if (!c.asks) {
            EXPECT_TRUE(world.Log().Contains(c.line)) << c.name;
        }
    }
}

TEST_F(ConsentTest, AZoneWithoutRulesAllowsDataCollectionWhateverTheStatus) {
    struct Case {
        Consent consent;
        bool allowed;
    };
    // One of three things is enough: zone None, status Personalized or authorization Authorized.
    // The rows test each without the other two, and an Unknown zone does not count as None.
    const std::vector<Case> cases{
        {{ConsentZone::None, ConsentStatus::NonPersonalized, ConsentAuthorization::Denied}, true},
        {{ConsentZone::None, ConsentStatus::Unknown, ConsentAuthorization::Unknown}, true},
        {{ConsentZone::Gdpr, ConsentStatus::Personalized, ConsentAuthorization::Denied}, true},
        {{ConsentZone::Ccpa, ConsentStatus::NonPersonalized, ConsentAuthorization::Authorized}, true},
        {{ConsentZone::Gdpr, ConsentStatus::PartlyPersonalized, ConsentAuthorization::Unknown}, false},
        {{ConsentZone::Unknown, ConsentStatus::NonPersonalized, ConsentAuthorization::Denied}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppodealSimplifier::IsDataCollectingAllowed(c.consent), c.allowed)
            << static_cast<int>(c.consent.zone) << " " << static_cast<int>(c.consent.status) << " "
            << static_cast<int>(c.consent.authorization);
    }
}

TEST_F(ConsentTest, AClosedFormStoresConsentAndDateOnTheFrameLoopThoughTheSdkAnswersFromItsThread) {
    UseConsentSettings(true);
    brindlemoor::testing::TestWorld world;
    AppodealSimplifier::UseFrameLoop(world.Engine());  // as the ads' components do when they wake
    AppodealSimplifier::Initialize();
    ASSERT_TRUE(sdk->Called("consent info request"));

    sdk->FromSdkThread([this] { sdk->consentInfo->OnConsentInfoUpdated({.zone = ConsentZone::Gdpr}); });
    EXPECT_FALSE(sdk->Called("form create"));  // not on the SDK's thread
    world.RunFrame();
    EXPECT_TRUE(sdk->Called("update consent"));
    EXPECT_TRUE(sdk->Called("form load"));
    // Knowing the zone is not consent; the stored value waits for the closed form.
    EXPECT_FALSE(StoredConsent().Value());

    sdk->FromSdkThread([this] { sdk->formListener->OnConsentFormLoaded(); });
    EXPECT_FALSE(sdk->Called("form show"));
    // The date marks the form being shown, not the request or the load, so a flow that breaks off
    // earlier leaves the date alone.
    EXPECT_EQ(AskedAt().Value(), data::MinDateTime);
    world.RunFrame();
    EXPECT_TRUE(sdk->Called("form show"));
    EXPECT_EQ(AskedAt().Value(), Now);

    const Consent allowed{ConsentZone::Gdpr, ConsentStatus::Personalized, ConsentAuthorization::Authorized};
    sdk->FromSdkThread([this, allowed] { sdk->formListener->OnConsentFormClosed(allowed); });
    EXPECT_FALSE(StoredConsent().Value());
    world.RunFrame();
    EXPECT_TRUE(StoredConsent().Value());
    ASSERT_TRUE(sdk->lastConsent.has_value());
    EXPECT_EQ(sdk->lastConsent->status, ConsentStatus::Personalized);
    // The answers came from the SDK's thread, yet no call back into the SDK may come from there.
    EXPECT_FALSE(sdk->AnyCallFromAnotherThread());
}

TEST_F(ConsentTest, AFailedInformationUpdateChangesNothing) {
    UseConsentSettings(true);
    // A date that is neither Now nor the default, so either overwriting or clearing it would show.
    const data::DateTime before = sys_days{2026y / January / 2} + 8h;
    AskedAt().SetValue(before);
    brindlemoor::testing::TestWorld world;
    AppodealSimplifier::UseFrameLoop(world.Engine());
    AppodealSimplifier::Initialize();
    sdk->FromSdkThread([this] { sdk->consentInfo->OnFailedToUpdateConsentInfo({"offline"}); });
    world.RunFrames(3);
    AppodealSimplifier::Initialize();  // not asked again in this process
    world.RunFrames(3);
    EXPECT_TRUE(
        world.Log().Contains("Appodeal ConsentManagerListener.onFailedToUpdateConsentInfo, reason=offline"));
    EXPECT_FALSE(sdk->Called("update consent"));
    EXPECT_FALSE(sdk->Called("form create"));
    const std::vector<std::string> calls = sdk->Calls();
    // The second Initialize adds no request even though force is on and the first attempt failed.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "consent info request"), 1);
    EXPECT_FALSE(StoredConsent().Value());
    EXPECT_EQ(AskedAt().Value(), before);
}

}  // namespace
}  // namespace brindlemoor::ads
