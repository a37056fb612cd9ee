/*
 * Runs the main scene's components in a simulated world and checks what a player would see, hear
 * or have stored. Each fixture test passes a scene builder to Start, which loads the record, lets
 * the test change it, binds the shared services and runs one frame. After that a test acts through
 * switches, buttons, record values or view signals, moves the world's clock and reads texts,
 * colours, preferences, mixer levels or opened links. Values meant to be there at start must be
 * written before Start builds the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "data/prefs/AudioMixerVariable.h"
#include "data/prefs/PlayerPrefsExFloat.h"
#include "data/saver/SaverBase.h"
#include "platform/audio/HeadlessAudioMixer.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Assets.h"
#include "platform/services/Device.h"
#include "platform/services/Links.h"
#include "platform/services/Platform.h"
#include "platform/services/ScratchFolder.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"
#include "screens/BackgroundShower.h"
#include "screens/CoinsShower.h"
#include "screens/ContactAddress.h"
#include "screens/DisableOnStart.h"
#include "screens/PopupSettings.h"
#include "screens/StatisticsShower.h"
#include "shop/BackgroundArt.h"

namespace brindlemoor::screens {
namespace {

constexpr const char* SupportAddress = "help@brindlemoor.games";

// A main scene of the test world over a player's record and stored preferences in a scratch data
// folder, with a mixer without a device, a contact setting in memory and a recording link opener.
class MainScreenTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the address goes into the same shared assets object
    // that the platform was given.
    MainScreenTest() { assets->Set(PopupSettings::ContactSettings, {{"contactAddress", SupportAddress}}); }

    // The game's saver settings, which the record needs, and nothing more.
    static std::shared_ptr<services::MemoryAssets> SaverAssets() {
        const char* saver = "KestrelSaver Settings";
        auto memory = std::make_shared<services::MemoryAssets>();
        memory->Set(saver, services::FileAssets(BRINDLEMOOR_ASSETS_DIR).LoadJson(saver));
        return memory;
    }

    // The world goes first, because its scene and container use the record, the signals and the
    // mixer. Pending saver work is then awaited in the body, since the scratch folder and the
    // platform are members and are destroyed only after the body ends. The reset comes last, so
    // that saver state shared by the process does not reach the next test.
    ~MainScreenTest() override {
        world.reset();
        userData.reset();
        data::SaverBase::WaitForPendingWork();
        data::SaverBase::Reset();
    }

    // Loads the record (then `withRecord` may change it), then the scene that `build` makes, and
    // runs its first frame.
    void Start(const std::function<void(engine::GameObject& canvas)>& build,
               const std::function<void()>& withRecord = {}) {
        // The record takes its timers from the world, so the world has to exist first.
        world.emplace();
        userData = std::make_shared<data::UserData>(world->Timers());
        // Loading needs both background saver work and world steps, so each check first waits for
        // that work. A fatal assertion returns from the function it stands in, which is why Start
        // must stay void.
        ASSERT_TRUE(world->RunUntil([&] {
            data::SaverBase::WaitForPendingWork();
            return userData->Loaded();
        }));
        // Runs between the load and the scene: earlier, the load could overwrite the change;
        // later, components would start with the old values.
        if (withRecord) {
            withRecord();
        }
        // Bound before the scene loads, so that its components can find them. The mixer is bound
        // by reference under its base type and must outlive the world.
        world->Project().BindInstance(userData);
        world->Project().BindInstance(signals);
        world->Project().BindInstance(static_cast<audio::AudioMixer&>(mixer));
        world->LoadScene("Meta", [&](engine::Scene& scene) {
            auto& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            build(canvas);
        });
        world->RunFrame();
    }

    // The settings pop-up as the main scene has it: awake at start, hidden by its start.
    void StartSettings() {
        // The toggles and the button are handed to the pop-up inside the builder, so they are in
        // place before Start runs the first frame.
        Start([&](engine::GameObject& canvas) {
            auto& root = canvas.AddChild("Popup Settings");
            settings = &root.AddComponent<PopupSettings>();
            root.AddComponent<DisableOnStart>();
            root.AddComponent<views::View>(*signals, "Popup", "Settings");
            // Authored on, so a start that notified would turn a stored 0.5 into 0.
            sound = &root.AddChild("Sound").AddComponent<ui::Toggle>();
            sound->SetIsOnWithoutNotify(true);
            music = &root.AddChild("Music").AddComponent<ui::Toggle>();
            music->SetIsOnWithoutNotify(true);
            contact = &root.AddChild("Contact").AddComponent<ui::Button>();
            settings->SetToggles(*sound, *music);
            settings->SetContactButton(*contact);
        });
    }

    // Opens the pop-up: its switches and button work while it shows.
    void ShowSettings() {
        // The root object was hidden by its start, so tests must call this before they switch or
        // press anything.
        settings->GetComponent<views::View>()->Show();
        world->AdvanceMilliseconds(500);
    }

    // Builds a new preference object on each call, so the result comes from the preferences and
    // not from an object the screen holds. The default of -1 lies outside the volume range 0 to 1:
    // a volume that was never written reads as -1 and cannot pass for a real one.
    static float Stored(const char* name) {
        return data::PlayerPrefsExFloat(std::string("save_") + name, -1).Value();
    }
    // The 1 is only the default the preference object asks for; SetValue then writes the given
    // volume, and a volume of 0 is written like any other.
    static void Store(const char* name, float volume) {
        data::PlayerPrefsExFloat(std::string("save_") + name, 1).SetValue(volume);
    }
    float Decibels(const char* name) const { return mixer.GetFloat(name).value(); }

    // Declaration order matters here. The folder, assets and links come before the platform that
    // uses them, and the mixer and signals before the world that is bound to them. Members are
    // built in this order and destroyed in reverse.
    brindlemoor::testing::ScratchFolder folder;
    std::shared_ptr<services::MemoryAssets> assets = SaverAssets();
    std::shared_ptr<services::RecordingLinks> links = std::make_shared<services::RecordingLinks>();
    // Takes the assets pointer as it is at construction. Pointing `assets` at another object later
    // does not change this platform; a test that does so has to install a platform of its own.
    services::ScopedPlatform platform{services::PlatformServices{
        .assets = assets,
        .device = std::make_shared<services::FakeDevice>("main-screen-tests", folder.Path()),
        .links = links}};
    audio::HeadlessAudioMixer mixer;
    std::shared_ptr<views::Signals> signals = std::make_shared<views::Signals>();
    std::optional<brindlemoor::testing::TestWorld> world;
    std::shared_ptr<data::UserData> userData;
    // These point at components owned by the world's scene. They are null until StartSettings
    // fills them and must not be used once the world is reset.
    PopupSettings* settings = nullptr;
    ui::Toggle* sound = nullptr;
    ui::Toggle* music = nullptr;
    ui::Button* contact = nullptr;
};

// ---- Settings ----

struct StoredVolumes {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits or underscores.
    const char* name;
    std::optional<float> ui, game, music;  // none: nothing stored
    bool soundOn, musicOn;
    float uiVolume, gameVolume, musicVolume;  // stored after the start, and applied to the mixer
};

// GoogleTest finds this by argument type and prints the case's name on a failure, not the raw
// bytes of the struct.
void PrintTo(const StoredVolumes& volumes, std::ostream* out) {
    *out << volumes.name;
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class SettingsStartTest : public MainScreenTest, public ::testing::WithParamInterface<StoredVolumes> {};

TEST_P(SettingsStartTest, TheSwitchesShowTheStoredVolumesWhichReachTheMixerUnchanged) {
    const StoredVolumes& stored = GetParam();
    for (const auto& [name, volume] :
         {std::pair{audio::VolumeUI, stored.ui}, std::pair{audio::VolumeGame, stored.game},
          std::pair{audio::VolumeMusic, stored.music}}) {
        // Asks whether a volume is given, not whether it is above zero: a 0 is stored, while an
        // empty optional leaves the preference unwritten.
        if (volume) {
            Store(name, *volume);
        }
    }
    StartSettings();
    EXPECT_FALSE(settings->GameObject().ActiveSelf()) << "it woke with the scene and hid";
    EXPECT_EQ(sound->IsOn(), stored.soundOn);
    EXPECT_EQ(music->IsOn(), stored.musicOn);
    // Compared exactly, because the start must not round or replace a stored volume. With nothing
    // stored the expected 1 also shows that the start writes the default, since an unwritten
    // preference would read as -1 here.
    EXPECT_EQ(Stored(audio::VolumeUI), stored.uiVolume);
    EXPECT_EQ(Stored(audio::VolumeGame), stored.gameVolume);
    EXPECT_EQ(Stored(audio::VolumeMusic), stored.musicVolume);
    EXPECT_FLOAT_EQ(Decibels(audio::VolumeUI), data::AudioMixerVariable::ToDecibels(stored.uiVolume));
    EXPECT_FLOAT_EQ(Decibels(audio::VolumeGame), data::AudioMixerVariable::ToDecibels(stored.gameVolume));
    EXPECT_FLOAT_EQ(Decibels(audio::VolumeMusic), data::AudioMixerVariable::ToDecibels(stored.musicVolume));
}

// The last case has the interface at 1 and the game at 0.99: the sound switch must show off, so a
// full interface volume alone is not enough, and 0.99 must stay 0.99. In the half-volume case both
// switches are off, yet all three volumes keep their 0.5.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsStartTest,
    ::testing::Values(StoredVolumes{"SoundOffMusicOn", 0.0f, 0.0f, 1.0f, false, true, 0, 0, 1},
                      StoredVolumes{"NothingStored", std::nullopt, std::nullopt, std::nullopt, true, true, 1,
                                    1, 1},
                      StoredVolumes{"HalfVolumesSurvive", 0.5f, 0.5f, 0.5f, false, false, 0.5f, 0.5f, 0.5f},
                      StoredVolumes{"OnlyAFullVolumeIsOn", 1.0f, 0.99f, 0.0f, false, false, 1, 0.99f, 0}),
    [](const ::testing::TestParamInfo<StoredVolumes>& param) { return std::string(param.param.name); });

TEST_F(MainScreenTest, SoundAndMusicSwitchesStoreAndApplyTheirVolumes) {
    // Both sound volumes start at 0 so that switching on is a real change. Music is left unstored
    // and so starts on at 1, ready to be switched off.
    Store(audio::VolumeUI, 0);
    Store(audio::VolumeGame, 0);
    StartSettings();
    ASSERT_FLOAT_EQ(Decibels(audio::VolumeGame), -60);
    ShowSettings();
    // Unlike SetIsOnWithoutNotify, this notifies the pop-up. The one sound switch drives two
    // volumes: interface and game both go from 0 to 1, which is -60 to 0 decibels in the mixer.
    sound->SetIsOn(true);
    EXPECT_EQ(Stored(audio::VolumeUI), 1);
    EXPECT_EQ(Stored(audio::VolumeGame), 1);
    EXPECT_FLOAT_EQ(Decibels(audio::VolumeUI), 0);
    EXPECT_FLOAT_EQ(Decibels(audio::VolumeGame), 0);
    music->SetIsOn(false);
    EXPECT_EQ(Stored(audio::VolumeMusic), 0);
    EXPECT_FLOAT_EQ(Decibels(audio::VolumeMusic), -60);
    EXPECT_EQ(Stored(audio::VolumeGame), 1) << "music leaves the sound alone";
}

TEST_F(MainScreenTest, TheContactButtonOpensTheMailLinkWithTheSetAddressAndTheLogFilesPath) {
    StartSettings();
    ShowSettings();
    contact->Press();
    ASSERT_EQ(links->Opened().size(), 1u);
    const std::string link = links->Opened()[0];
    // Only the fixed beginning is compared, as the rest of the body depends on the scratch
    // folder's path. The path is looked for separately in its encoded form.
    const std::string start = "mailto:help@brindlemoor.games?subject=Brindlemoor_Contact&body=";
    EXPECT_EQ(link.substr(0, start.size()), start) << link;
    const std::string logFile =
        (services::Platform::Device().PersistentDataPath() / "logs" / "brindlemoor.log").string();
    EXPECT_NE(link.find(screens::UrlEncode(logFile)), std::string::npos) << link;
    EXPECT_EQ(link.find(' '), std::string::npos) << "nothing in the body is left unencoded: " << link;
}

TEST(ContactMailLink, TheBodyIsUrlEncoded) {
    // Letters, digits and . ~ _ - stay as they are, while a slash is encoded too. A space becomes
    // %20, not a plus sign. Encoding goes byte by byte over UTF-8, so the single letter ë gives
    // two groups, %C3%AB.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"/home/ann/.local/share/b.log", "%2Fhome%2Fann%2F.local%2Fshare%2Fb.log"},
        {"a b&c=d?e#f", "a%20b%26c%3Dd%3Fe%23f"},
        {"Zoë~_-", "Zo%C3%AB~_-"},
        {"\n", "%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screens::UrlEncode(c.text), c.encoded) << c.text;
    }
    // Without a body argument the link ends after the subject and has no body parameter.
    EXPECT_EQ(screens::ContactMailLink("a@b.co"), "mailto:a@b.co?subject=Brindlemoor_Contact");
}

class ContactAddressTest : public MainScreenTest, public ::testing::WithParamInterface<const char*> {};

// Each setting as JSON text; "" is no settings file at all.
TEST_P(ContactAddressTest, AMissingOrMalformedAddressIsAnErrorAndOpensNothing) {
    const std::string setting = GetParam();
    // Starts from new assets, because the fixture's constructor has already put a valid address
    // into the old ones.
    assets = SaverAssets();
    if (!setting.empty()) {
        // The parameter must be valid JSON, since parse throws on bad syntax. What is malformed in
        // these cases is the content, not the JSON.
        assets->Set(PopupSettings::ContactSettings, nlohmann::json::parse(setting));
    }
    // Must be in force before StartSettings, because the fixture's platform still holds the assets
    // with the valid address.
    const services::ScopedPlatform withThisSetting{services::PlatformServices{.assets = assets}};
    StartSettings();
    ShowSettings();
    contact->Press();
    EXPECT_TRUE(links->Opened().empty());
    EXPECT_TRUE(world->Log().Contains(log::Level::Error, "Contact settings contact")) << setting;
}

// Each value breaks another rule: the wrong JSON type, a missing key, or an address without a
// name, with no dot in its domain, with two @ signs, a space or an empty domain part. The one with
// ?cc= would add a parameter of its own to the mail link.
INSTANTIATE_TEST_SUITE_P(Settings, ContactAddressTest,
                         ::testing::Values("", R"([])", R"({})", R"({"contactAddress": 7})",
                                           R"({"contactAddress": ""})", R"({"contactAddress": "support"})",
                                           R"({"contactAddress": "@brindlemoor.games"})",
                                           R"({"contactAddress": "help@localhost"})",
                                           R"({"contactAddress": "help@@brindlemoor.games"})",
                                           R"({"contactAddress": "help me@brindlemoor.games"})",
                                           R"({"contactAddress": "help@brindlemoor.games?cc=x@y.z"})",
                                           R"({"contactAddress": "help@brindlemoor..games"})"));

// ---- Coins ----

TEST_F(MainScreenTest, TheCoinTextHoldsTheExactBalanceAtOnceAndPopsOnAChange) {
    ui::Text* text = nullptr;
    Start(
        [&](engine::GameObject& canvas) {
            auto& label = canvas.AddChild("Coins");
            text = &label.AddComponent<ui::Text>();
            label.AddComponent<CoinsShower>();
        },
        [&] { userData->Coins().SetValue(100); });
    EXPECT_EQ(text->Value(), "100");
    world->AdvanceMilliseconds(100);
    EXPECT_EQ(text->Transform().LocalScale().x, 1) << "the balance as loaded does not pop";

    userData->Coins().SetValue(350);
    EXPECT_EQ(text->Value(), "350");
    // The pop peaks at 0.4 of its length, so the scale is read there. The text already shows the
    // full 350, as the balance is not counted up.
    world->AdvanceMilliseconds(1000 * CoinsShower::PopSeconds * 0.4);
    EXPECT_NEAR(text->Transform().LocalScale().x, CoinsShower::PopScale, 1e-3);
    userData->Coins().SetValue(351);  // a change during the pop starts it again from rest
    // One whole pop counted from the restart, with 20 ms to spare, brings the scale back to 1.
    world->AdvanceMilliseconds(1000 * CoinsShower::PopSeconds + 20);
    EXPECT_EQ(text->Value(), "351");
    EXPECT_FLOAT_EQ(text->Transform().LocalScale().x, 1);
}

// ---- Statistics ----

TEST_F(MainScreenTest, TheStatisticsShowTheRecordsSolvesAndFollowThemEachTimeTheScreenShows) {
    std::vector<ui::Text*> figures;
    const auto solve = [](int level, bool atMinimum, int undos) {
        data::UserData::LevelSolveData entry;
        entry.level = level;
        entry.atMinimum = atMinimum;
        entry.undos = undos;
        return entry;
    };
    Start(
        [&](engine::GameObject& canvas) {
            // The order of the names is the order in which SetValues takes the texts, and so the
            // order of the strings that `shown` returns.
            for (const char* name : {"Levels", "AtMinimum", "Streak", "Best"}) {
                figures.push_back(&canvas.AddChild(name).AddComponent<ui::Text>());
            }
            canvas.AddChild("Main").AddComponent<views::View>(*signals, "Screen", "Main");
            canvas.AddComponent<StatisticsShower>().SetValues(
                {*figures[0], *figures[1], *figures[2], *figures[3]});
        },
        [&] {
            // Level 4 was solved at the minimum but with one undo, which separates the minimum
            // count from the streaks.
            userData->Data()->gameplay->levelIndex = 6;
            *userData->Data()->levelSolves = {solve(2, true, 0), solve(3, false, 0), solve(4, true, 1),
                                              solve(5, false, 0)};
        });
    const auto shown = [&] {
        std::vector<std::string> values;
        for (const ui::Text* figure : figures) {
            values.push_back(figure->Value());
        }
        return values;
    };
    // Levels is 5, one less than the level index of 6. Levels 2 and 4 were at the minimum, giving
    // 2. The undo on level 4 breaks the run, so the current streak is level 5 alone, and the best
    // is levels 2 and 3.
    EXPECT_EQ(shown(), (std::vector<std::string>{"5", "2", "1", "2"}));

    userData->Data()->gameplay->levelIndex = 7;
    userData->Data()->levelSolves->push_back(solve(6, true, 0));
    EXPECT_EQ(shown()[0], "5") << "until the screen shows again";
    signals->PublishView({"Screen", "Main", views::ViewCommand::Show});
    // Level 6 without an undo joins level 5, so the streak grows to 2 and equals the best. It was
    // also at the minimum, which makes 3.
    EXPECT_EQ(shown(), (std::vector<std::string>{"6", "3", "2", "2"}));
}

// ---- Background ----

class BackgroundTest : public MainScreenTest {
protected:
    // Builds a background object with `count` sprites and writes the chosen index to the record
    // before the scene exists. Indexes count from 0 but sprite names from 1: index 2 is
    // "background_3".
    void StartBackground(int count = shop::BackgroundCount, int chosen = 0) {
        Start(
            [&](engine::GameObject& canvas) {
                canvasComponent = canvas.GetComponent<ui::Canvas>();
                auto& object = canvas.AddChild("Background");
                image = &object.AddComponent<ui::Image>();
                auto& shower = object.AddComponent<BackgroundShower>();
                std::vector<ui::Sprite> sprites;
                for (int index = 0; index < count; ++index) {
                    sprites.push_back(ui::Sprite{shop::BackgroundSpriteName(index), {540, 960}});
                }
                shower.SetBackgrounds(std::move(sprites));
                shower.SetOversize({10, 10});
            },
            [&] { userData->BackgroundIndex().SetValue(chosen); });
    }
    std::string Shown() const { return image->Sprite() ? image->Sprite()->texture : "none"; }
    float Alpha() const { return image->Color().a; }

    ui::Canvas* canvasComponent = nullptr;
    ui::Image* image = nullptr;
};

TEST_F(BackgroundTest, AChangeFadesOutInAFifthOfASecondSwapsAndFadesInOverHalfASecond) {
    StartBackground(shop::BackgroundCount, 2);
    EXPECT_EQ(Shown(), "background_3") << "shown at once at start";
    world->AdvanceMilliseconds(1000);  // the start's own fade to the same background
    ASSERT_FLOAT_EQ(Alpha(), 1);

    userData->BackgroundIndex().SetValue(4);
    // Checks stand 10 ms either side of each edge: the old picture is still faintly visible at 190
    // ms, the swap happens at 200 ms with alpha 0, and the new one is opaque at 700 ms but not at
    // 690.
    world->AdvanceMilliseconds(190);
    EXPECT_EQ(Shown(), "background_3");
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 0.1f);
    world->AdvanceMilliseconds(10);
    EXPECT_EQ(Shown(), "background_5");
    EXPECT_FLOAT_EQ(Alpha(), 0);
    world->AdvanceMilliseconds(490);
    EXPECT_LT(Alpha(), 1);
    world->AdvanceMilliseconds(10);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(image->Color().r, 1) << "white: the sprite's own colours";
}

TEST_F(BackgroundTest, ASecondChangeMidFadeGoesOnFromTheCurrentAlphaToTheLastChoice) {
    StartBackground();
    world->AdvanceMilliseconds(1000);
    userData->BackgroundIndex().SetValue(1);
    world->AdvanceMilliseconds(100);
    const float midway = Alpha();
    // Makes sure the fade is really under way; close to either end, a jump in alpha could not be
    // told from normal progress.
    ASSERT_GT(midway, 0.05f);
    ASSERT_LT(midway, 0.95f);
    userData->BackgroundIndex().SetValue(5);
    world->RunFrame();
    EXPECT_LE(Alpha(), midway) << "no jump back to opaque";
    EXPECT_GT(Alpha(), midway * 0.5f) << "from where it was";
    // By now 300 ms have passed since the first change, whose own swap to "background_2" would
    // have been due at 200 ms.
    world->AdvanceMilliseconds(200);
    EXPECT_EQ(Shown(), "background_6") << "the first fade's swap never came";
    world->AdvanceMilliseconds(600);
    EXPECT_EQ(Shown(), "background_6");
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(BackgroundTest, TheImageCoversItsContainerEveryFrameAsTheScreenChanges) {
    StartBackground();
    world->RunFrames(2);
    const core::Vec2 tall = image->GetComponent<ui::RectTransform>()->SizeDelta();
    // The oversize of 10 applies on both sides, hence the 20. Here the height decides: 1940 high
    // gives 1940 * 540 / 960 = 1091.25 wide, keeping the sprite's shape.
    EXPECT_FLOAT_EQ(tall.y, 1920 + 20);
    EXPECT_FLOAT_EQ(tall.x, (1920 + 20) * 540.0f / 960);
    canvasComponent->SetScreenSize({1920, 1920});
    world->RunFrames(2);
    const core::Vec2 square = image->GetComponent<ui::RectTransform>()->SizeDelta();
    // On a square screen the width decides instead: 1940 wide needs a height of about 3449, far
    // beyond the screen, so that no edge is left bare.
    EXPECT_FLOAT_EQ(square.x, 1920 + 20);
    EXPECT_FLOAT_EQ(square.y, (1920 + 20) * 960.0f / 540);
}

TEST_F(BackgroundTest, AListOfAnotherCountThanTheShopsIsAnErrorNamingIt) {
    // The chosen index 0 would exist among five sprites too, but a list of the wrong length is
    // refused as a whole and no sprite is set.
    StartBackground(5);
    EXPECT_TRUE(world->Log().Contains(log::Level::Error, "needs 6 backgrounds"));
    EXPECT_TRUE(world->Log().Contains(log::Level::Error, "has 5"));
    EXPECT_EQ(Shown(), "none");
}

}  // namespace
}  // namespace brindlemoor::screens
