/*
 * Lights a text line for a fixed time and puts it out again with a delayed callback. The handle of
 * the running wait is the state that ties the methods together: Start() reads it to decide whether
 * to hide the line, and Show() replaces it.
 */
#include "screens/NoVideoPlacement.h"

#include "kit/DebugFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Text.h"
#include "platform/views/Signals.h"

namespace brindlemoor::screens {

NoVideoPlacement::NoVideoPlacement(ui::Text& noVideoLine) : line(engine::HandleOf(noVideoLine)) {}

void NoVideoPlacement::Start() {
    // A Show() that came before the start has a wait running, and its line must stay until that
    // wait ends.
    if (!hiding.IsActive()) {
        if (ui::Text* text = line.Get()) {
            text->GameObject().SetActive(false);
        }
    }
}

void NoVideoPlacement::Show() {
    kit::DebugFormat::Log<NoVideoPlacement>(this, "No video available");
    ui::Text* text = line.Get();
    if (text == nullptr) {
        return;
    }
    text->GameObject().SetActive(true);
    // Drops the earlier callback, so a repeated Show() gets its full time: shown at 0 s and again
    // at 2 s, the line goes at 4.5 s, not at 2.5 s.
    hiding.Kill();
    // On host time, so the line goes away also while the game's time stands still.
    tween::Sequence wait({.unscaledTime = true});
    wait.AppendInterval(LineSeconds).AppendCallback([handle = line] {
        // Looked up again when the wait ends, as the text may be gone by then.
        if (ui::Text* live = handle.Get()) {
            live->GameObject().SetActive(false);
        }
    });
    hiding = Play(std::move(wait));
}

void NoVideoPlacement::ShowOnStreamSignal(views::Signals& signals, std::string category, std::string name) {
    Subscribe(signals.StreamSignals(), [this, category = std::move(category),
                                        name = std::move(name)](const views::StreamSignal& signal) {
        if (signal.category == category && signal.name == name) {
            Show();
        }
    });
}

bool NoVideoPlacement::IsLineShown() const {
    const ui::Text* text = line.Get();
    return text != nullptr && text->GameObject().ActiveInHierarchy();
}

}  // namespace brindlemoor::screens
