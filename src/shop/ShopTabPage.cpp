/*
 * Fades a tab's page in when it is shown and switches it off at once when hidden.
 */
#include "shop/ShopTabPage.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace brindlemoor::shop {

void ShopTabPage::ShowPage() {
    GameObject().SetActive(true);
    fade.Kill();
    auto* group = GetComponent<ui::CanvasGroup>();
    if (group == nullptr) {
        return;
    }
    group->SetAlpha(0);
    // The tween works on a plain pointer to the group, so it is bound to a handle that tells when
    // the group is gone.
    fade = Play(tween::Tween::To<float>([group] { return group->Alpha(); },
                                        [group](float alpha) { group->SetAlpha(alpha); }, 1.0f, FadeSeconds)
                    .BindTarget([handle = engine::HandleOf(*group)] { return handle.IsAlive(); }));
}

void ShopTabPage::HidePage() {
    fade.Kill();
    if (auto* group = GetComponent<ui::CanvasGroup>()) {
        // Full again, so no half-done fade remains on the hidden page.
        group->SetAlpha(1);
    }
    GameObject().SetActive(false);
}

}  // namespace brindlemoor::shop
