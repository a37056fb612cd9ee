/*
 * Logs each showing and hiding of the main view while the component is enabled, and changes
 * nothing else.
 */
#include "screens/ScreenMain.h"

#include "kit/DebugFormat.h"
#include "platform/di/Container.h"
#include "platform/views/Signals.h"

namespace brindlemoor::screens {

void ScreenMain::Inject(di::Resolver& resolver) {
    signals = &resolver.Resolve<views::Signals>();
}

void ScreenMain::OnEnable() {
    viewSignals = signals->ViewSignals().Subscribe([this](const views::ViewSignal& signal) {
        if (signal.category == "Screen" && signal.name == "Main") {
            const char* showing = views::IsShowing(signal.command) ? "True" : "False";
            kit::DebugFormat::Log<ScreenMain>(this, std::string("ScreenMain.OnViewMain showing=") + showing);
        }
    });
}

void ScreenMain::OnDisable() {
    // The callback captures this, so the subscription ends here; OnEnable makes a new one each
    // time.
    viewSignals.Dispose();
}

}  // namespace brindlemoor::screens
