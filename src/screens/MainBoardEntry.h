#pragma once

#include "kit/BaseScenelet.h"
#include "kit/ui/LocalizedText.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/views/Signals.h"
#include "puzzle/LevelCode.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::localization {
class Localization;
}
namespace brindlemoor::ui {
class TextField;
}

namespace brindlemoor::screens {

class BoardChoice;
struct DailyCalendar;

// The main screen's ways to a board other than the saved level: "Main"/"Daily" chooses today's
// daily puzzle and opens the level screen on it (the stream signal BoardChoice::PlayName, which the
// flow answers); the streak line under it shows the days done in a row each time the screen shows.
// "Main"/"PlayCode" (or Return in the code field) reads the field's level code and opens its board;
// a code it cannot read leaves the main screen and says why in the message line.
class MainBoardEntry : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr const char* StreakTerm = "Main/dailyStreak";

    void SetStreakLabel(kit::LocalizedText& text) { streakLabel = engine::HandleOf(text); }
    void SetCodeField(ui::TextField& field);
    void SetCodeMessage(kit::LocalizedText& text) { codeMessage = engine::HandleOf(text); }
    // The message term of a code that cannot be read.
    static const char* ErrorTerm(puzzle::LevelCodeError error);

    void Inject(di::Resolver& resolver) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }

private:
    void PlayDaily();
    void PlayCode();
    void ShowPlaceholder();
    void ShowStreak();

    data::UserData* userData = nullptr;
    views::Signals* signals = nullptr;
    BoardChoice* boardChoice = nullptr;
    DailyCalendar* calendar = nullptr;
    localization::Localization* localization = nullptr;
    engine::Handle<kit::LocalizedText> streakLabel;
    engine::Handle<ui::TextField> codeField;
    engine::Handle<kit::LocalizedText> codeMessage;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::screens
