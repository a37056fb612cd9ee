/*
 * Waits for the completed view to show, then works out the board's code, writes it in the label
 * and copies it to the clipboard.
 */
#include "screens/CompletedCodeLine.h"

#include <algorithm>

#include "kit/DebugFormat.h"
#include "level/LevelManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Platform.h"
#include "platform/ui/RectTransform.h"
#include "screens/BoardChoice.h"

namespace brindlemoor::screens {

void CompletedCodeLine::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
    signals = &resolver.Resolve<views::Signals>();
    // Optional: without a BoardChoice, BoardCode uses the level manager alone.
    boardChoice = resolver.TryResolve<BoardChoice>();
}

puzzle::LevelCode CompletedCodeLine::BoardCode() const {
    if (boardChoice != nullptr && boardChoice->Playing()) {
        return boardChoice->Playing()->code;
    }
    // The index counts from 0 and codes from 1, so index 4 gives level 5. An index of -1 would
    // give 0, which the maximum raises to 1.
    return puzzle::LevelCode::ForLevel(std::max(1, levelManager->LastLevelIndex() + 1));
}

void CompletedCodeLine::OnEnable() {
    listening.Add(signals->ViewSignals().Subscribe(
        [this](const views::ViewSignal& signal) {
            if (signal.category != "Screen" || signal.name != "GameCompleted" ||
                !views::IsShowing(signal.command)) {
                return;
            }
            const std::string code = BoardCode().ToString();
            // Only the text depends on the label; the code is copied even when the label is gone.
            if (kit::LocalizedText* text = label.Get()) {
                text->SetTerm(Term, {code});
            }
            services::Platform::Clipboard().SetText(code);
            kit::DebugFormat::Log<CompletedCodeLine>(this, "Copied the board's code " + code);
        },
        {}, kit::DebugFormat::ContextName(this)));
}

void AddCompletedCodeLine(engine::GameObject& panel, engine::GameObject& owner) {
    engine::GameObject& line = panel.AddChild("Code");
    auto& rect = ui::RectTransformOf(line);
    // Stretches across the panel's top edge and hangs from it by the pivot, so the line covers 342
    // to 398 below the top.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 56});
    rect.SetAnchoredPosition({0, -342});
    auto& text = line.AddComponent<kit::LocalizedText>();
    text.SetFontSize(34);
    text.SetColor({0.35f, 0.25f, 0.42f, 1});
    owner.AddComponent<CompletedCodeLine>().SetLabel(text);
}

}  // namespace brindlemoor::screens
