/*
 * Credits finished rewarded videos to the player. Inject resolves the services, SetPlacements
 * keeps handles to the four placements, and OnEnable then hooks a callback into each, so both must
 * have run before OnEnable. Coins, hints and undos go into the user record through Credit once
 * that record is loaded, while a bottle waits in a coroutine until the board is idle. OnDisable
 * undoes the hooks and the button subscription.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/UserData.h"
#include "kit/DebugFormat.h"
#include "level/LevelManager.h"
#include "platform/di/Container.h"
#include "platform/tasks/Waits.h"

namespace brindlemoor::ads {

void AdsManager::SetPlacements(Placements placements) {
    rewardedVideoExtraBottle = engine::HandleOf(placements.extraBottle);
    rewardedVideoExtraMoney = engine::HandleOf(placements.extraMoney);
    rewardedVideoExtraUndo = engine::HandleOf(placements.extraUndo);
    rewardedVideoExtraHint = engine::HandleOf(placements.extraHint);
}

std::int32_t AdsManager::Credit(std::int32_t current, double amount) {
    constexpr double Low = std::numeric_limits<std::int32_t>::min();
    constexpr double High = std::numeric_limits<std::int32_t>::max();
    // Truncating before adding matters for negative amounts: 5 with -2.5 gives 5 - 2 = 3, while
    // truncating the sum 2.5 would give 2.
    const double sum = static_cast<double>(current) + std::trunc(amount);  // exact: both within 2^53
    // The clamp comes before the cast because converting an out-of-range double to an integer is
    // undefined. 2147483600 plus 100 gives 2147483647.
    return static_cast<std::int32_t>(std::clamp(sum, Low, High));
}

void AdsManager::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    levelManager = &resolver.Resolve<level::LevelManager>();
    signals = &resolver.Resolve<views::Signals>();
}

void AdsManager::OnEnable() {
    listening.Add(signals->ButtonSignals().Subscribe(
        [this](const views::ButtonSignal& signal) { OnButtonSignal(signal); }, {},
        kit::DebugFormat::ContextName(this)));
    if (auto* placement = rewardedVideoExtraBottle.Get()) {
        placement->onRewardedSimple = [this] { OnRewardExtraBottle(); };
    }
    if (auto* placement = rewardedVideoExtraMoney.Get()) {
        placement->onRewarded = [this](const Reward& reward) { OnRewardExtraCoins(reward); };
    }
    if (auto* placement = rewardedVideoExtraUndo.Get()) {
        placement->onRewarded = [this](const Reward& reward) { OnRewardExtraUndo(reward); };
    }
    if (auto* placement = rewardedVideoExtraHint.Get()) {
        placement->onRewarded = [this](const Reward& reward) { OnRewardExtraHint(reward); };
    }
}

void AdsManager::OnDisable() {
    listening.Clear();
    if (auto* placement = rewardedVideoExtraBottle.Get()) {
        placement->onRewardedSimple = nullptr;
    }
    // The bottle is cleared apart from these because it hooks onRewardedSimple, not onRewarded.
    for (auto* handle : {&rewardedVideoExtraMoney, &rewardedVideoExtraUndo, &rewardedVideoExtraHint}) {
        if (auto* placement = handle->Get()) {
            placement->onRewarded = nullptr;
        }
    }
}

void AdsManager::OnButtonSignal(const views::ButtonSignal& signal) {
    kit::DebugFormat::Log<AdsManager>(
        this, "OnSignal, buttonCategory=" + signal.category + ", buttonName=" + signal.name);
}

void AdsManager::OnRewardExtraBottle() {
    // Nothing here waits for the task, so onExtraBottleAfterAds can run before the bottle is on
    // the board.
    Run(AddBottleWhenIdle());
    if (onExtraBottleAfterAds) {
        onExtraBottleAfterAds();
    }
}

tasks::Task<> AdsManager::AddBottleWhenIdle() {
    // A reward that comes while a level is built or a pour runs goes to the board once it stands.
    co_await tasks::WaitUntil([this] {
        // The check for glasses covers the time before the first level, when there may be nothing
        // loading or moving but no board either.
        return !levelManager->IsLoading() && !levelManager->IsCompleting() &&
               !levelManager->AutoPlaying().Value() && !levelManager->GlassInstaces().empty() &&
               levelManager->ActiveAnimationsCount().Value() == 0;
    });
    tasks::ForgetUnowned(levelManager->AddEmptyBottle(), "LevelManager");
}

void AdsManager::OnRewardExtraCoins(const Reward& reward) {
    // The amount is copied because the callback may run after `reward` is gone. The counter is
    // read inside the callback, so two rewards waiting for the same load both count.
    userData->DoWhenLoaded([record = userData, amount = reward.amount](const auto&) {
        record->Coins().SetValue(Credit(record->Coins().Value(), amount));
    });
    if (onMoneyReceivedAfterAds) {
        onMoneyReceivedAfterAds();
    }
}

void AdsManager::OnRewardExtraHint(const Reward& reward) {
    userData->DoWhenLoaded([record = userData, amount = reward.amount](const auto&) {
        record->Hints().SetValue(Credit(record->Hints().Value(), amount));
    });
}

void AdsManager::OnRewardExtraUndo(const Reward& reward) {
    userData->DoWhenLoaded([record = userData, amount = reward.amount](const auto&) {
        record->Undos().SetValue(Credit(record->Undos().Value(), amount));
    });
}

}  // namespace brindlemoor::ads
