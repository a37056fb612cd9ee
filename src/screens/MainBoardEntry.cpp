/*
 * Leads from the main screen to a daily or a coded board and keeps the streak line current. Button
 * signals and the code field's submit end in PlayDaily or PlayCode, which store the board in
 * BoardChoice and then send the signal to play it. Signal handlers live from OnEnable to
 * OnDisable, while those on the field and the language are set up once in Start.
 */
#include "screens/MainBoardEntry.h"

#include <string>

#include "data/UserData.h"
#include "kit/DebugFormat.h"
#include "platform/di/Container.h"
#include "platform/localization/Localization.h"
#include "platform/ui/TextField.h"
#include "screens/BoardChoice.h"
#include "screens/DailyRecord.h"

namespace brindlemoor::screens {

void MainBoardEntry::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    signals = &resolver.Resolve<views::Signals>();
    boardChoice = &resolver.Resolve<BoardChoice>();
    calendar = &resolver.Resolve<DailyCalendar>();
    localization = &resolver.Resolve<localization::Localization>();
}

// Has to be called before Start, which subscribes to the field only if it is there by then.
void MainBoardEntry::SetCodeField(ui::TextField& field) {
    codeField = engine::HandleOf(field);
    field.SetMaxLength(16);
    field.SetFilter([](char c) -> char {
        // Plain ASCII ranges: 'q' becomes 'Q', digits and '-' pass unchanged, and anything else,
        // such as a space, gives '\0'.
        if (c >= 'a' && c <= 'z') {
            return static_cast<char>(c - 'a' + 'A');
        }
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ? c : '\0';
    });
}

const char* MainBoardEntry::ErrorTerm(puzzle::LevelCodeError error) {
    switch (error) {
        case puzzle::LevelCodeError::Empty:
            return "Code/error/empty";
        case puzzle::LevelCodeError::BadLength:
            return "Code/error/badLength";
        case puzzle::LevelCodeError::BadCharacter:
            return "Code/error/badCharacter";
        case puzzle::LevelCodeError::WrongVersion:
            return "Code/error/wrongVersion";
        case puzzle::LevelCodeError::WrongCheck:
            return "Code/error/wrongCheck";
        case puzzle::LevelCodeError::NoSuchBoard:
            // Shares the return below the switch, which also answers for a value outside the enum.
            break;
    }
    return "Code/error/noSuchBoard";
}

void MainBoardEntry::Start() {
    ShowPlaceholder();
    // The placeholder is set as finished text, not as a term, so it has to be looked up again for
    // each language.
    Subscribe(localization->OnLanguageChanged(), [this](const std::string&) { ShowPlaceholder(); });
    if (ui::TextField* field = codeField.Get()) {
        Subscribe(field->OnSubmit(), [this](const std::string&) { PlayCode(); });
        // Any change to the field withdraws the refusal of the attempt before it.
        Subscribe(field->OnChanged(), [this](const std::string&) {
            if (kit::LocalizedText* message = codeMessage.Get()) {
                message->SetTerm("");
                message->SetValue("");
            }
        });
    }
}

void MainBoardEntry::ShowPlaceholder() {
    if (ui::TextField* field = codeField.Get()) {
        field->SetPlaceholder(localization->Text("Main/codePlaceholder"), {1, 0.95f, 0.85f, 0.55f});
    }
}

void MainBoardEntry::OnEnable() {
    listening.Add(signals->ButtonSignals().Subscribe(
        [this](const views::ButtonSignal& signal) {
            if (signal.category == "Main" && signal.name == "Daily") {
                PlayDaily();
            } else if (signal.category == "Main" && signal.name == "PlayCode") {
                PlayCode();
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
    listening.Add(signals->ViewSignals().Subscribe(
        [this](const views::ViewSignal& signal) {
            if (signal.category == "Screen" && signal.name == "Main" && views::IsShowing(signal.command)) {
                if (kit::LocalizedText* message = codeMessage.Get()) {
                    message->SetTerm("");
                    message->SetValue("");  // a refusal from before the level is old news
                }
                // The callback may run after this object is gone, so it holds a handle and not
                // `this`.
                userData->DoWhenLoaded([entry = engine::HandleOf(*this)](const auto&) {
                    if (MainBoardEntry* alive = entry.Get()) {
                        alive->ShowStreak();
                    }
                });
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
}

void MainBoardEntry::PlayDaily() {
    const puzzle::CalendarDate today = calendar->today();
    // The choice comes before the signal, which carries only a category and a name: whoever
    // answers it has to find the board in BoardChoice.
    boardChoice->Choose(puzzle::LevelCode::ForDaily(today), true);
    kit::DebugFormat::Log<MainBoardEntry>(this, "Daily puzzle " + today.ToString());
    signals->Send(BoardChoice::PlayCategory, BoardChoice::PlayName);
}

void MainBoardEntry::PlayCode() {
    ui::TextField* field = codeField.Get();
    // A missing field counts as empty text and goes through the same decoding as a typed code.
    const std::string typed = field != nullptr ? field->Value() : std::string();
    const puzzle::LevelCodeResult read = puzzle::DecodeLevelCode(typed);
    if (!read.code.has_value()) {
        kit::DebugFormat::Log<MainBoardEntry>(
            this, "Code refused: '" + typed + "': " + std::string(puzzle::Describe(read.error)));
        if (kit::LocalizedText* message = codeMessage.Get()) {
            message->SetTerm(ErrorTerm(read.error));
        }
        // Leaves before Choose, so a refused code changes neither the chosen board nor the screen.
        return;
    }
    boardChoice->Choose(*read.code);
    kit::DebugFormat::Log<MainBoardEntry>(this, "Code " + read.code->ToString());
    signals->Send(BoardChoice::PlayCategory, BoardChoice::PlayName);
}

void MainBoardEntry::ShowStreak() {
    kit::LocalizedText* label = streakLabel.Get();
    if (label == nullptr || userData->Data() == nullptr) {
        return;
    }
    const data::UserData::DailyData& daily = *userData->Data()->daily;
    const puzzle::CalendarDate today = calendar->today();
    // The done flag alone is not enough: it may belong to an earlier day, so the stored date has
    // to equal today's text as well.
    const bool doneToday = daily.done && daily.date == today.ToString();
    // Both terms are given the streak, as text, for their first argument.
    label->SetTerm(doneToday ? "Main/dailyDone" : StreakTerm, {std::to_string(CurrentStreak(daily, today))});
}

}  // namespace brindlemoor::screens
