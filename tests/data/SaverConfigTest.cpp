#include "data/saver/SaverConfig.h"

#include <gtest/gtest.h>

#include "data/SaverTestEnvironment.h"
#include "data/saver/SaverInitializer.h"

namespace brindlemoor::data {
namespace {

TEST(DataSaverConfig, TheShippedAssetHoldsTheCipherSettings) {
    const SaverConfig config = SaverConfig::FromJson(testing::ShippedSettings());
    EXPECT_FALSE(config.debug);  // errors are logged anyway; a line for every save is for debugging
    EXPECT_EQ(config.place, Place::KestrelPersistant);
    EXPECT_EQ(config.passwordCharacter, "q");
    EXPECT_EQ(config.salt, (std::array<std::uint8_t, 4>{2, 219, 219, 133}));
}

TEST(DataSaverConfig, RefusesBadFieldsByName) {
    const struct {
        nlohmann::json change;
        const char* field;
    } cases[] = {
        {{{"debug", "yes"}}, "debug"},
        {{{"place", 3}}, "place"},
        {{{"place", "Cloud"}}, "place"},
        {{{"customLocation", 5}}, "customLocation"},
        {{{"passwordCharacter", "qq"}}, "passwordCharacter"},
        {{{"passwordCharacter", ""}}, "passwordCharacter"},
        {{{"passwordCharacter", nullptr}}, "passwordCharacter"},
        {{{"salt", {1, 2, 3}}}, "salt"},
        {{{"salt", {1, 2, 3, 256}}}, "salt"},
        {{{"salt", nullptr}}, "salt"},
    };
    for (const auto& c : cases) {
        nlohmann::json asset = testing::ShippedSettings();
        asset.update(c.change);
        try {
            SaverConfig::FromJson(asset);
            ADD_FAILURE() << c.change.dump() << " accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

TEST(DataSaverConfig, LocationFollowsThePlace) {
    testing::SaverTestEnvironment env;
    SaverConfig config = SaverConfig::FromJson(testing::ShippedSettings());
    EXPECT_EQ(config.Location(), env.Root());
    config.place = Place::StartLocation;
    EXPECT_EQ(config.Location(), std::filesystem::current_path());
    config.place = Place::Custom;
    EXPECT_THROW(config.Location(), std::runtime_error);
    config.customLocation = (env.Root() / "custom").string();
    EXPECT_TRUE(config.IsCustomPlace());
    EXPECT_EQ(config.Location(), env.Root() / "custom");

    std::filesystem::create_directories(env.Root() / "custom" / "data");
    config.ClearSaveFolder();
    EXPECT_FALSE(std::filesystem::exists(env.Root() / "custom"));
    EXPECT_NO_THROW(config.ClearSaveFolder());
}

TEST(DataSaverInitializer, AMissingAssetFailsWithItsMessage) {
    testing::SaverTestEnvironment env;
    SaverInitializer::Reset();
    services::ScopedPlatform noAssets(
        {std::make_shared<services::MemoryAssets>(), nullptr, nullptr, nullptr});
    try {
        SaverInitializer::Config();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "KestrelSaver config was not found");
    }
}

}  // namespace
}  // namespace brindlemoor::data
