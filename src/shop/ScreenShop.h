#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::kit {
class LocalizedText;
}
namespace brindlemoor::ui {
class TabToggle;
}
namespace brindlemoor::views {
class Signals;
struct ButtonSignal;
}  // namespace brindlemoor::views

namespace brindlemoor::shop {

class ShopItem;

// The shop's controller: the background and skin tabs of cards over the player's record, the
// choice of a background or an unlocked skin, and a random locked skin bought for coins. It
// listens to the view "Screen"/"Shop" and the buttons "Shop"/... and "ShopOutside"/"ChangeSkin"
// while enabled, so it sits outside the view, which goes inactive while hidden.
class ScreenShop : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr int SkinPrice = 500;
    static constexpr int BackgroundCards = 6;
    static constexpr int MinimumSkinCards = 16;
    // Skins are for sale until this many are unlocked, however they were won.
    static constexpr int MostSkinsToBuy = 6;
    static constexpr double AnswerSeconds = 2.5;
    static constexpr double AnswerFadeSeconds = 0.4;

    // The cards by background index and by skin index.
    void SetCards(const std::vector<ShopItem*>& backgroundCards, const std::vector<ShopItem*>& skinCards);
    void SetTabs(ui::TabToggle& backgroundsTab, ui::TabToggle& skinsTab);
    // The label that answers a buy the player cannot make.
    void SetAnswer(kit::LocalizedText& label);

    // Scene events for sounds and effects, after a choice.
    std::function<void()> onBackgroundChanged;
    std::function<void()> onSkinChanged;

    void Inject(di::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }
    void Start() override;

private:
    enum class Tab { Backgrounds, Skins };
    using Record = data::UserData::SaveData;

    void OnButton(const views::ButtonSignal& signal);
    void WhenLoaded(void (ScreenShop::*action)(Record&));
    void Refresh(Record& record);
    void RefreshSkins(Record& record);
    void RefreshBackgrounds(Record& record);
    void Select(Tab tab, int index);
    void BuySkin(Record& record);
    void Choose(Tab tab, const views::ButtonSignal& signal);
    void Answer(const std::string& term);
    tasks::Task<> SwitchOnBackgroundsNextFrame();
    std::vector<engine::Handle<ShopItem>>& Cards(Tab tab) { return tab == Tab::Skins ? skins : backgrounds; }

    std::vector<engine::Handle<ShopItem>> backgrounds;
    std::vector<engine::Handle<ShopItem>> skins;
    engine::Handle<ui::TabToggle> toggleTabBackgrounds;
    engine::Handle<ui::TabToggle> toggleTabSkins;
    engine::Handle<kit::LocalizedText> answer;
    tween::TweenHandle answerFade;
    data::UserData* userData = nullptr;
    views::Signals* signals = nullptr;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::shop
