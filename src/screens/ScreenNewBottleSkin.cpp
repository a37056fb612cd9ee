#include "screens/ScreenNewBottleSkin.h"

#include <string>

#include "kit/ui/ExtensionImage.h"
#include "merge/MergeManager.h"
#include "platform/di/Container.h"
#include "platform/views/View.h"

namespace brindlemoor::screens {

void ScreenNewBottleSkin::Inject(di::Resolver& resolver) {
    mergeManager = &resolver.Resolve<merge::MergeManager>();
    // Here: a component on an object built inactive neither wakes nor starts until it shows.
    Subscribe(mergeManager->OnNewBottleSkinUnlocked(), [this](const int& level) { OnUnlocked(level); });
}

void ScreenNewBottleSkin::OnUnlocked(int level) {
    kit::DebugFormat::Log<ScreenNewBottleSkin>(this, "New bottle skin unlocked - " + std::to_string(level));
    if (level < 0 || static_cast<size_t>(level) >= skins.size()) {
        return;
    }
    if (ui::Image* image = imgSkin.Get()) {
        image->SetSprite(skins[static_cast<size_t>(level)]);
        kit::ExtensionImage::CorrectAspectRatioFromHeight(*image);  // skins differ in shape
    }
    if (auto* view = GetComponent<views::View>()) {
        view->Show();
    }
}

}  // namespace brindlemoor::screens
