#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/log/CaptureSink.h"
#include "platform/services/Assets.h"

namespace brindlemoor::localization {
namespace {

services::MemoryAssets Tables() {
    services::MemoryAssets assets;
    assets.Set("texts/en", {{"Game/title", "Level"}, {"Shop/buy", "Buy"}});
    assets.Set("texts/fr", {{"Game/title", "Niveau"}});
    return assets;
}

TEST(LocalizationTest, LanguageIsTheFirstPreferredLocaleWithATableElseEnglish) {
    const services::MemoryAssets assets = Tables();
    struct Case {
        std::vector<std::string> preferred;
        std::string language;
        std::string title;
    };
    for (const Case& c :
         {Case{{"fr_CA"}, "fr", "Niveau"}, Case{{"de-DE", "FR"}, "fr", "Niveau"}, Case{{"de"}, "en", "Level"},
          Case{{}, "en", "Level"}, Case{{"../en"}, "en", "Level"}}) {
        const Localization texts(assets, FixedLocales(c.preferred));
        EXPECT_EQ(texts.Language(), c.language) << ::testing::PrintToString(c.preferred);
        EXPECT_EQ(texts.Text("Game/title"), c.title);
    }
}

TEST(LocalizationTest, MissingTermComesFromEnglishElseShowsItsKeyAndLogsOnce) {
    log::ScopedCapture capture;
    const services::MemoryAssets assets = Tables();
    Localization texts(assets, FixedLocales({"fr"}));
    EXPECT_EQ(texts.Text("Shop/buy"), "Buy");
    EXPECT_EQ(texts.Text("Shop/sell"), "Shop/sell");
    EXPECT_EQ(texts.Text("Shop/sell"), "Shop/sell");
    EXPECT_EQ(capture.Sink().Count("Shop/sell"), 1);

    EXPECT_FALSE(texts.SetLanguage("xx"));
    EXPECT_EQ(texts.Language(), "fr");
    EXPECT_TRUE(texts.SetLanguage("en"));
    EXPECT_EQ(texts.Text("Game/title"), "Level");
}

TEST(LocalizationTest, BrokenOrMissingTablesAreClearErrors) {
    services::MemoryAssets assets;
    EXPECT_THROW(Localization(assets, FixedLocales({})), services::AssetNotFound);
    assets.Set("texts/en", {{"Game/title", 3}});
    EXPECT_THROW(Localization(assets, FixedLocales({})), std::runtime_error);
}

TEST(LocalizationTest, GameTablesHaveEveryEnglishTerm) {
    const services::FileAssets assets(BRINDLEMOOR_ASSETS_DIR);
    const nlohmann::json english = assets.LoadJson("texts/en");
    for (const char* language : {"de", "fr"}) {
        const nlohmann::json table = assets.LoadJson(std::string("texts/") + language);
        for (const auto& [key, text] : english.items()) {
            EXPECT_TRUE(table.contains(key)) << language << " lacks " << key;
        }
    }
}

}  // namespace
}  // namespace brindlemoor::localization
