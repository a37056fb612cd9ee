/*
 * Runs the shop: opens the cards the record lists as unlocked, marks the current ones, and carries
 * out purchases and choices. Inject has to come before OnEnable, which subscribes to the signals,
 * and SetCards before Start, which checks the card counts. Signals lead to Refresh or OnButton,
 * and work on the record waits until it has loaded, holding the shop by handle in case it has gone
 * by then. Select is the one place that moves the selection, on the cards and in the current index
 * together.
 */
#include "shop/ScreenShop.h"

#include <algorithm>
#include <stdexcept>

#include "kit/DebugFormat.h"
#include "kit/ui/LocalizedText.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Platform.h"
#include "platform/tasks/Tasks.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TabToggle.h"
#include "platform/views/Signals.h"
#include "shop/ChooseButtonName.h"
#include "shop/ShopItem.h"

namespace brindlemoor::shop {
namespace {

std::vector<engine::Handle<ShopItem>> Handles(const std::vector<ShopItem*>& cards) {
    std::vector<engine::Handle<ShopItem>> handles;
    for (ShopItem* card : cards) {
        // A null card still takes a slot, as an empty handle, because a card's position in the
        // list is its index.
        handles.push_back(card == nullptr ? engine::Handle<ShopItem>() : engine::HandleOf(*card));
    }
    return handles;
}

bool Contains(const data::UserData::SaveData::IndexList& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

// Throws for a negative index, one past the end, or a card that is no longer alive, so callers can
// use the reference without checking.
ShopItem& CardAt(const std::vector<engine::Handle<ShopItem>>& cards, int index) {
    if (index < 0 || static_cast<size_t>(index) >= cards.size() ||
        !cards[static_cast<size_t>(index)].IsAlive()) {
        throw std::out_of_range("The shop has no card " + std::to_string(index));
    }
    return *cards[static_cast<size_t>(index)].Get();
}

// Calling an empty std::function throws, so a hook nobody has set is passed over.
void Fire(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

}  // namespace

void ScreenShop::SetCards(const std::vector<ShopItem*>& backgroundCards,
                          const std::vector<ShopItem*>& skinCards) {
    backgrounds = Handles(backgroundCards);
    skins = Handles(skinCards);
}

void ScreenShop::SetTabs(ui::TabToggle& backgroundsTab, ui::TabToggle& skinsTab) {
    toggleTabBackgrounds = engine::HandleOf(backgroundsTab);
    toggleTabSkins = engine::HandleOf(skinsTab);
}

void ScreenShop::SetAnswer(kit::LocalizedText& label) {
    answer = engine::HandleOf(label);
}

void ScreenShop::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    signals = &resolver.Resolve<views::Signals>();
}

void ScreenShop::OnEnable() {
    listening.Add(signals->ViewSignals().Subscribe(
        [this](const views::ViewSignal& signal) {
            if (signal.category == "Screen" && signal.name == "Shop" && views::IsShowing(signal.command)) {
                WhenLoaded(&ScreenShop::Refresh);
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
    listening.Add(
        signals->ButtonSignals().Subscribe([this](const views::ButtonSignal& signal) { OnButton(signal); },
                                           {}, kit::DebugFormat::ContextName(this)));
}

void ScreenShop::Start() {
    const auto refuse = [this](const std::string& why) {
        SetEnabled(false);  // a shop that cannot show its cards answers nothing
        throw std::logic_error(why);
    };
    // The background count must match exactly, while skins only have a minimum. refuse throws, so
    // after a failed check Start neither refreshes the cards nor switches a tab on.
    if (backgrounds.size() != static_cast<size_t>(BackgroundCards)) {
        refuse("The shop needs exactly " + std::to_string(BackgroundCards) + " background cards, has " +
               std::to_string(backgrounds.size()));
    }
    if (skins.size() < static_cast<size_t>(MinimumSkinCards)) {
        refuse("The shop needs at least " + std::to_string(MinimumSkinCards) + " skin cards, has " +
               std::to_string(skins.size()));
    }
    WhenLoaded(&ScreenShop::Refresh);
    Run(SwitchOnBackgroundsNextFrame());
}

tasks::Task<> ScreenShop::SwitchOnBackgroundsNextFrame() {
    co_await tasks::NextFrame();
    // Looked up after the wait, since the tab may have gone during that frame.
    if (ui::TabToggle* tab = toggleTabBackgrounds.Get()) {
        tab->SetIsOn(true);
    }
}

void ScreenShop::WhenLoaded(void (ScreenShop::*action)(Record&)) {
    // The record outlives the shop: the shop may be gone by the time the record loads.
    userData->DoWhenLoaded([shop = engine::HandleOf(*this), action](const std::shared_ptr<Record>& record) {
        if (ScreenShop* alive = shop.Get()) {
            (alive->*action)(*record);
        }
    });
}

void ScreenShop::OnButton(const views::ButtonSignal& signal) {
    if (signal.category == "ShopOutside" && signal.name == "ChangeSkin") {
        if (ui::TabToggle* tab = toggleTabSkins.Get()) {
            tab->SetIsOn(true);
        }
        // "ShopOutside"/"ChangeSkin" only brings the skins tab forward; it neither buys nor
        // chooses.
        return;
    }
    if (signal.category != "Shop") {
        return;
    }
    if (signal.name == "BuySkin") {
        WhenLoaded(&ScreenShop::BuySkin);
    } else if (signal.name == "ChooseBackground") {
        Choose(Tab::Backgrounds, signal);
    } else if (signal.name == "ChooseSkin") {
        Choose(Tab::Skins, signal);
    }
}

void ScreenShop::Refresh(Record& record) {
    RefreshSkins(record);
    RefreshBackgrounds(record);
}

void ScreenShop::RefreshSkins(Record& record) {
    kit::DebugFormat::Log<ScreenShop>(this,
                                      "UnlockedSkins=" + std::to_string(record.unlockedSkinIndexes->size()));
    // Only opens cards and never closes one, so repeating it on each show is fine. An unlocked
    // index without a card throws here, before the selection is touched.
    for (const int index : *record.unlockedSkinIndexes) {
        CardAt(skins, index).Open(true);
    }
    Select(Tab::Skins, record.gameplay->currentSkinIndex);
}

void ScreenShop::RefreshBackgrounds(Record& record) {
    for (const int index : *record.unlockedBackgroundIndexes) {
        CardAt(backgrounds, index).Open(true);
    }
    Select(Tab::Backgrounds, record.gameplay->currentBackgroundIndex);
}

// The chosen card is looked up first, so a bad index throws before any card or the stored index
// changes. Cards that have gone are skipped when the others are deselected.
void ScreenShop::Select(Tab tab, int index) {
    std::vector<engine::Handle<ShopItem>>& cards = Cards(tab);
    ShopItem& chosen = CardAt(cards, index);
    for (const engine::Handle<ShopItem>& card : cards) {
        if (ShopItem* other = card.Get(); other != nullptr && other != &chosen) {
            other->SetSelected(false);
        }
    }
    chosen.SetSelected(true);
    (tab == Tab::Skins ? userData->SkinIndex() : userData->BackgroundIndex()).SetValue(index);
}

void ScreenShop::BuySkin(Record& record) {
    data::UserData::SaveData::IndexList& unlocked = *record.unlockedSkinIndexes;
    // Counts every unlocked skin, not just bought ones. Below the limit at most 5 are unlocked, so
    // with the 16 cards Start demands at least 11 remain locked, and the draw below never meets an
    // empty list.
    if (unlocked.size() >= static_cast<size_t>(MostSkinsToBuy)) {
        Answer("Shop/soldOut");
        return;
    }
    // Exactly 500 coins is enough and leaves 0; 499 gets the answer instead.
    if (userData->Coins().Value() < SkinPrice) {
        Answer("Shop/notEnoughCoins");
        return;
    }
    std::vector<int> locked;
    for (int index = 0; index < static_cast<int>(skins.size()); ++index) {
        if (!Contains(unlocked, index)) {
            locked.push_back(index);
        }
    }
    // The draw picks a position in the locked list, not a skin index: with {2, 5, 7} locked, a
    // draw of 1 buys skin 5.
    const int bought =
        locked[static_cast<size_t>(services::Platform::Random().Range(0, static_cast<int>(locked.size())))];
    // The skin and the price are both settled before Save is called, so a save never starts on
    // half a purchase.
    unlocked.push_back(bought);
    userData->Coins().SetValue(userData->Coins().Value() - SkinPrice);
    Run(userData->Save());  // a purchase is progress: written at once
    // Buying opens the card but does not select it; the player still has to choose it.
    CardAt(skins, bought).Open(false);
    // The interface sounds play the card's turn on this signal.
    signals->Send(ShopItem::FlipSignalCategory, ShopItem::FlipTrigger);
}

void ScreenShop::Choose(Tab tab, const views::ButtonSignal& signal) {
    const engine::GameObject* button = signal.button.Get();
    if (button == nullptr) {
        return;
    }
    // The name is read now, not in the callback, because the button may be gone by the time the
    // record loads. The callback carries only the index.
    const int index = ChooseButtonIndex(button->Name());  // a misnamed button fails the press
    kit::DebugFormat::Log<ScreenShop>(this, "Choose Index=" + std::to_string(index));
    userData->DoWhenLoaded(
        [shop = engine::HandleOf(*this), tab, index](const std::shared_ptr<Record>& record) {
            ScreenShop* alive = shop.Get();
            const auto& unlocked =
                tab == Tab::Skins ? *record->unlockedSkinIndexes : *record->unlockedBackgroundIndexes;
            // The list above comes from the record alone, so it can be bound before this check.
            // Everything below needs the shop alive, and a press on a locked card ends here
            // without an answer.
            if (alive == nullptr || !Contains(unlocked, index)) {
                return;
            }
            // Selecting comes before the hook, so listeners find the new index already set.
            // Choosing the current card again still saves and fires the hook.
            alive->Select(tab, index);
            alive->userData->SaveDelayed();
            Fire(tab == Tab::Skins ? alive->onSkinChanged : alive->onBackgroundChanged);
        });
}

void ScreenShop::Answer(const std::string& term) {
    kit::LocalizedText* label = answer.Get();
    if (label == nullptr) {
        return;
    }
    label->SetTerm(term, {std::to_string(SkinPrice)});
    const core::Color shown = label->Color();
    // An earlier fade may have left the label partly or fully transparent, so its alpha goes back
    // to 1 while its colour stays.
    label->SetColor({shown.r, shown.g, shown.b, 1});
    label->GameObject().SetActive(true);
    // A fade still running would hide the new answer too early. An answer at 0 s ends at 2.5 + 0.4
    // = 2.9 s; a second one at 1 s has to last until 3.9 s.
    answerFade.Kill();
    // The getter and setter use a bare label pointer and rely on the liveness check given to
    // BindTarget. The completion step looks the label up again through its handle.
    answerFade = Play(tween::Tween::To<float>([label] { return label->Color().a; },
                                              [label](float alpha) {
                                                  const core::Color color = label->Color();
                                                  label->SetColor({color.r, color.g, color.b, alpha});
                                              },
                                              0.0f, AnswerFadeSeconds,
                                              {.ease = tween::Ease::InQuad,
                                               .delay = AnswerSeconds,
                                               .onComplete =
                                                   [handle = answer] {
                                                       if (kit::LocalizedText* faded = handle.Get()) {
                                                           faded->GameObject().SetActive(false);
                                                       }
                                                   }})
                          .BindTarget([handle = answer] { return handle.IsAlive(); }));
}

}  // namespace brindlemoor::shop
