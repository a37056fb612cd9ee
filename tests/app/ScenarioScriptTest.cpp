#include "app/ScenarioScript.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlemoor::app {
namespace {

using Kind = ScenarioStep::Kind;

struct GoodLine {
    std::string line;
    Kind kind;
    std::string category;
    std::string name;
    std::string object;
    int first;
    std::string field;
    std::string value;  // JSON
    std::string text;
    bool hidden;
    double within;
};

TEST(ScenarioScript, ReadsEveryStepWithItsArguments) {
    const double Default = ScenarioStep::DefaultWithinMilliseconds;
    const GoodLine cases[] = {
        {"tap Game/Hint", Kind::Tap, "Game", "Hint", "", 0, "", "null", "", false, Default},
        {"tap Shop/ChooseSkin#Skin-3", Kind::Tap, "Shop", "ChooseSkin", "Skin-3", 0, "", "null", "", false,
         Default},
        {"tap Game/Hint # a comment after a space", Kind::Tap, "Game", "Hint", "", 0, "", "null", "", false,
         Default},
        {"tap-bottle 3", Kind::TapBottle, "", "", "", 3, "", "null", "", false, Default},
        {"drag-slot 2 7", Kind::DragSlot, "", "", "", 2, "", "null", "", false, Default},
        {"drag-merge 4", Kind::DragMerge, "", "", "", 4, "", "null", "", false, Default},
        {"play-level within 20000", Kind::PlayLevel, "", "", "", 0, "", "null", "", false, 20000},
        {"back", Kind::Back, "", "", "", 0, "", "null", "", false, Default},
        {"type BM1-2222-23DB", Kind::Type, "", "", "", 0, "", "null", "BM1-2222-23DB", false, Default},
        {"wait 250", Kind::Wait, "", "", "", 250, "", "null", "", false, Default},
        {"  wait-idle   within 100", Kind::WaitIdle, "", "", "", 0, "", "null", "", false, 100},
        {"set coins 120", Kind::Set, "", "", "", 0, "coins", "120", "", false, Default},
        {"set unlockedSkinIndexes [0, 3]", Kind::Set, "", "", "", 0, "unlockedSkinIndexes", "[0,3]", "",
         false, Default},
        {"expect view Popup/GameHints hidden within 800", Kind::ExpectView, "Popup", "GameHints", "", 0, "",
         "null", "", true, 800},
        {"expect view Screen/Game", Kind::ExpectView, "Screen", "Game", "", 0, "", "null", "", false,
         Default},
        {"expect log [LevelManager] - ***: OnLevelCompleted", Kind::ExpectLog, "", "", "", 0, "", "null",
         "[LevelManager] - ***: OnLevelCompleted", false, Default},
        {"expect record gameplay.hintsCount == 2 within 10", Kind::ExpectRecord, "", "", "", 0,
         "gameplay.hintsCount", "2", "", false, 10},
        {"expect saved mergeSlots.0.level == 1", Kind::ExpectSaved, "", "", "", 0, "mergeSlots.0.level", "1",
         "", false, Default},
        {"expect saved unlockedSkinIndexes == [0,1]", Kind::ExpectSaved, "", "", "", 0, "unlockedSkinIndexes",
         "[0,1]", "", false, Default},
        {"expect text Screen/Game contains Level 2", Kind::ExpectText, "Screen", "Game", "", 0, "", "null",
         "Level 2", false, Default},
        {"expect bottles 6", Kind::ExpectBottles, "", "", "", 6, "", "null", "", false, Default},
        {"expect pours 2", Kind::ExpectPours, "", "", "", 2, "", "null", "", false, Default},
        {"expect saved levelInProgress.pours.1.from == 2", Kind::ExpectSaved, "", "", "", 0,
         "levelInProgress.pours.1.from", "2", "", false, Default},
        {"quit", Kind::Quit, "", "", "", 0, "", "null", "", false, Default},
    };
    for (const GoodLine& good : cases) {
        SCOPED_TRACE(good.line);
        const ScenarioScript script = ParseScenario("# first line\n\n" + good.line + "\n");
        ASSERT_EQ(script.steps.size(), 1u);
        const ScenarioStep& step = script.steps.front();
        EXPECT_EQ(step.line, 3);
        EXPECT_EQ(step.kind, good.kind);
        EXPECT_EQ(step.category, good.category);
        EXPECT_EQ(step.name, good.name);
        EXPECT_EQ(step.object, good.object);
        EXPECT_EQ(step.first, good.first);
        EXPECT_EQ(step.field, good.field);
        EXPECT_EQ(step.value, nlohmann::json::parse(good.value));
        EXPECT_EQ(step.text, good.text);
        EXPECT_EQ(step.hidden, good.hidden);
        EXPECT_EQ(step.withinMilliseconds, good.within);
    }
}

TEST(ScenarioScript, ReadsDragsScreenshotsAndAllowErrors) {
    const ScenarioScript script = ParseScenario("drag 10,20.5 300,400\nallow-errors\nscreenshot out/a.png");
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_TRUE(script.allowErrors);
    EXPECT_EQ(script.steps[0].from, (core::Vec2{10, 20.5f}));
    EXPECT_EQ(script.steps[0].to, (core::Vec2{300, 400}));
    EXPECT_EQ(script.steps[1].kind, Kind::Screenshot);
    EXPECT_EQ(script.steps[1].path, "out/a.png");
    EXPECT_EQ(script.steps[1].line, 3);
}

TEST(ScenarioScript, RefusesABadLineNamingItAndWhy) {
    const std::pair<std::string, std::string> cases[] = {
        {"tapp Game/Hint", "unknown step \"tapp\""},
        {"tap Game", "expected CATEGORY/NAME, not \"Game\""},
        {"tap Game/Hint/More", "expected CATEGORY/NAME"},
        {"tap Game/Hint Game/Undo", "expected tap CATEGORY/NAME[#OBJECT]"},
        {"tap Shop/ChooseSkin#", "an empty object name"},
        {"tap-bottle -1", "a bottle index must be a whole number of 0 or more"},
        {"tap-bottle two", "a bottle index must be a whole number"},
        {"drag 10,20", "expected drag X,Y X,Y"},
        {"drag 10;20 30,40", "a point is X,Y in logical pixels, not \"10;20\""},
        {"wait", "expected wait MS"},
        {"wait 100 within 5", "expected wait MS"},
        {"wait-idle within soon", "within needs milliseconds"},
        {"back now", "expected back, alone"},
        {"type", "expected type TEXT"},
        {"type two words", "expected type TEXT"},
        {"set lives 3", "the record has no field \"lives\""},
        {"set gameplay.lives 3", "the record has no field \"gameplay.lives\""},
        {"set coins many", "the value is not JSON: many"},
        {"set coins \"many\"", "the record cannot hold \"many\" in \"coins\""},
        {"expect", "expect what?"},
        {"expect view Screen/Game shown", "expected expect view CATEGORY/NAME [hidden]"},
        {"expect record coins 3", "expected FIELD == VALUE"},
        {"expect saved coins.gold == 3", "the record has no field \"coins.gold\""},
        {"expect pours", "expected expect pours N"},
        {"expect text Screen/Game has Level", "expected expect text CATEGORY/NAME contains TEXT"},
        {"expect bottles", "expected expect bottles N"},
        {"allow-errors please", "expected allow-errors, alone"},
        {"quit now", "expected quit, alone"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            ParseScenario("wait-idle\n# a comment\n" + line + "\nquit\n");
            ADD_FAILURE() << "parsed";
        } catch (const ScenarioError& error) {
            EXPECT_EQ(error.Line(), 3);
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(ScenarioScript, AScriptWithoutStepsOrFileIsRefused) {
    EXPECT_THROW(ParseScenario("# nothing but a comment\n\nallow-errors\n"), ScenarioError);
    try {
        LoadScenario("/no/such/folder/x.script");
        ADD_FAILURE() << "loaded";
    } catch (const ScenarioError& error) {
        EXPECT_EQ(error.Line(), 0);
        EXPECT_NE(std::string(error.what()).find("/no/such/folder/x.script"), std::string::npos);
    }
}

}  // namespace
}  // namespace brindlemoor::app
