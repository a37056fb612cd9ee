#include "kit/ui/LocalizedText.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Locales.h"
#include "platform/localization/Localization.h"
#include "platform/services/Assets.h"
#include "platform/testing/TestWorld.h"

namespace brindlemoor::kit {
namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto tables = std::make_shared<services::MemoryAssets>();
        tables->Set("texts/en", {{"Game/level", "Level {0}"}, {"Shop/price", "{0} for {1} coins"}});
        tables->Set("texts/fr", {{"Game/level", "Niveau {0}"}, {"Shop/price", "{0} pour {2} pièces"}});
        texts = std::make_shared<localization::Localization>(tables, localization::FixedLocales({"en"}));
        world.Project().BindInstance(texts);
        world.Engine().Scenes().CreateScene("Test");
    }

    LocalizedText& Label(const std::string& name) {
        return world.Engine().CreateObject(name).AddComponent<LocalizedText>();
    }

    brindlemoor::testing::TestWorld world;
    std::shared_ptr<localization::Localization> texts;
};

TEST_F(LocalizedTextTest, ShowsItsTermFilledAndFollowsArgumentsAndLanguage) {
    LocalizedText& title = Label("Title");
    title.SetTerm("Game/level", {"3"});
    EXPECT_EQ(title.Value(), "Level 3");
    title.SetArguments({"4"});
    EXPECT_EQ(title.Value(), "Level 4");
    texts->SetLanguage("fr");
    EXPECT_EQ(title.Value(), "Niveau 4") << "a change of language shows the term again";

    title.GameObject().Destroy();
    world.RunFrame();
    EXPECT_NO_THROW(texts->SetLanguage("en")) << "a destroyed label hears no more";
}

TEST_F(LocalizedTextTest, ATranslationThatCannotBeFilledLogsTheTermAndShowsItsKey) {
    LocalizedText& price = Label("Price");
    price.SetTerm("Shop/price", {"Skin", "500"});
    EXPECT_EQ(price.Value(), "Skin for 500 coins");
    texts->SetLanguage("fr");
    EXPECT_EQ(price.Value(), "Shop/price");
    EXPECT_EQ(world.Log().Count("\"Shop/price\" in \"fr\""), 1);
}

}  // namespace
}  // namespace brindlemoor::kit
