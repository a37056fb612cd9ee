#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/localization/Format.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/log/CaptureSink.h"
#include "platform/services/Assets.h"

namespace brindlemoor::localization {
namespace {

std::shared_ptr<services::MemoryAssets> Tables() {
    auto assets = std::make_shared<services::MemoryAssets>();
    assets->Set("texts/en", {{"Game/title", "Level"}, {"Shop/buy", "Buy"}, {"Game/level", "Level {0}"}});
    assets->Set("texts/fr", {{"Game/title", "Niveau"}, {"Game/level", "Niveau {0"}});
    return assets;
}

TEST(LocalizationTest, LanguageIsTheFirstPreferredLocaleWithATableElseEnglish) {
    const auto assets = Tables();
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
    Localization texts(Tables(), FixedLocales({"fr"}));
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
    auto assets = std::make_shared<services::MemoryAssets>();
    EXPECT_THROW(Localization(assets, FixedLocales({})), services::AssetNotFound);
    assets->Set("texts/en", {{"Game/title", 3}});
    EXPECT_THROW(Localization(assets, FixedLocales({})), std::runtime_error);
}

TEST(LocalizationTest, EachChangeOfLanguageIsSentOnce) {
    Localization texts(Tables(), FixedLocales({"en"}));
    std::vector<std::string> heard;
    const rx::Subscription subscription =
        texts.OnLanguageChanged().Subscribe([&](const std::string& language) { heard.push_back(language); });
    EXPECT_TRUE(texts.SetLanguage("fr"));
    EXPECT_TRUE(texts.SetLanguage("fr"));  // no change
    EXPECT_FALSE(texts.SetLanguage("xx"));
    EXPECT_TRUE(texts.SetLanguage("en"));
    EXPECT_EQ(heard, (std::vector<std::string>{"fr", "en"}));
}

TEST(LocalizationTest, TermsFillTheirArgumentsAndABrokenTranslationNamesTermAndLanguage) {
    Localization texts(Tables(), FixedLocales({"en"}));
    EXPECT_EQ(texts.Text("Game/level", {"4"}), "Level 4");
    texts.SetLanguage("fr");
    try {
        texts.Text("Game/level", {"4"});
        ADD_FAILURE() << "a broken template was filled";
    } catch (const FormatError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"Game/level\" in \"fr\""), std::string::npos) << message;
        EXPECT_NE(message.find("not closed"), std::string::npos) << message;
    }
}

TEST(LocalizationTest, GameTablesHaveEveryEnglishTermAndEveryTextIsAValidTemplate) {
    const services::FileAssets assets(BRINDLEMOOR_ASSETS_DIR);
    const nlohmann::json english = assets.LoadJson("texts/en");
    const std::vector<std::string> arguments(10, "x");
    for (const char* language : {"en", "de", "fr"}) {
        const nlohmann::json table = assets.LoadJson(std::string("texts/") + language);
        for (const auto& [key, text] : english.items()) {
            EXPECT_TRUE(table.contains(key)) << language << " lacks " << key;
        }
        for (const auto& [key, text] : table.items()) {
            EXPECT_NO_THROW(Format(text.get<std::string>(), arguments)) << language << " " << key;
        }
    }
}

}  // namespace
}  // namespace brindlemoor::localization
