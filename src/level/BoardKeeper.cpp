#include "level/BoardKeeper.h"

#include "level/LevelManager.h"
#include "platform/di/Container.h"

namespace brindlemoor::level {
namespace {

using LevelInProgress = data::UserData::LevelInProgressData;

bool SameBoard(const LevelInProgress& a, const LevelInProgress& b) {
    if (a.levelIndex != b.levelIndex || a.startFingerprint != b.startFingerprint ||
        a.extraBottles != b.extraBottles || a.pours.size() != b.pours.size()) {
        return false;
    }
    for (size_t i = 0; i < a.pours.size(); ++i) {
        const auto& p = a.pours[i];
        const auto& q = b.pours[i];
        if (p.from != q.from || p.to != q.to || p.layers != q.layers) {
            return false;
        }
    }
    return true;
}

// The record's board, for the next start of its level (a board of no level when there is none).
void HandOver(const data::UserData::SaveData& record, LevelManager& manager) {
    LevelManager::BoardToResume board;
    if (record.levelInProgress != nullptr) {
        const LevelInProgress& kept = *record.levelInProgress;
        board = {kept.levelIndex, kept.startFingerprint, kept.extraBottles, {}};
        for (const data::UserData::PourData& pour : kept.pours) {
            board.pours.push_back({pour.from, pour.to, pour.layers});
        }
    }
    manager.ResumeOnNextStart(std::move(board));
}

}  // namespace

void BoardKeeper::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
}

void BoardKeeper::Awake() {
    LevelManager* manager = levelManager.Get();
    if (manager == nullptr) {
        return;
    }
    userData->DoWhenLoaded([handle = levelManager](const std::shared_ptr<data::UserData::SaveData>& record) {
        if (LevelManager* live = handle.Get()) {
            HandOver(*record, *live);
        }
    });
    // An imported record brings its own board, or none.
    Subscribe(userData->OnRecordReplaced(), [this](const rx::Unit&) {
        if (LevelManager* live = levelManager.Get()) {
            HandOver(*userData->Data(), *live);
        }
    });
    Subscribe(manager->OnLevelStarted(), [this](const int&) { Keep(); });
    Subscribe(manager->OnBoardChanged(), [this](const rx::Unit&) { Keep(); });
    Subscribe(manager->OnLevelCompleted(), [this](const int&) { Clear(); });
}

void BoardKeeper::Keep() {
    const LevelManager* manager = levelManager.Get();
    if (manager == nullptr || !userData->Loaded() || manager->IsCompleting()) {
        return;
    }
    data::UserData::SaveData& record = *userData->Data();
    const int level = manager->LastLevelIndex() + 1;
    if (level != record.gameplay->levelIndex) {
        return;
    }
    LevelInProgress board;
    board.levelIndex = level;
    board.startFingerprint = manager->StartFingerprint();
    board.extraBottles = manager->AddedBottles();
    for (const LevelManager::Data& step : manager->History().queue) {
        board.pours.push_back({step.fromBottleIndex, step.toBottleIndex, step.colorLayers});
    }
    if (board.pours.empty() && board.extraBottles == 0) {
        Clear();
        return;
    }
    if (record.levelInProgress != nullptr && SameBoard(*record.levelInProgress, board)) {
        return;
    }
    record.levelInProgress = std::make_shared<LevelInProgress>(std::move(board));
    userData->SaveDelayed();
}

void BoardKeeper::Clear() {
    if (!userData->Loaded() || userData->Data()->levelInProgress == nullptr) {
        return;
    }
    userData->Data()->levelInProgress.reset();
    userData->SaveDelayed();
}

}  // namespace brindlemoor::level
