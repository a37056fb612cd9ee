/*
 * Brings out-of-range and repeated values of a record back within the game's limits, in place, and
 * describes each change in a line of text. RepairDamagedRecord passes one list of lines through
 * the helpers, which append to it, so an empty list means that nothing was changed. UserData logs
 * the lines and keeps the mended record, while ProgressFile::Read takes a line as grounds to
 * refuse an import.
 */
#include "data/RecordRepair.h"

#include <algorithm>
#include <array>

namespace brindlemoor::data {
namespace {

using MergeSlotData = UserData::MergeSlotData;

// The upper bound is excluded: a count of 16 admits 0 to 15.
bool InRange(std::int32_t value, int count) {
    return value >= 0 && value < count;
}

std::string Bottle(const MergeSlotData& entry) {
    return "Merge bottle of level " + std::to_string(entry.level) + " at position " +
           std::to_string(entry.positionIndex);
}

// The line is built before the value is overwritten, so it shows the old one: background 6 of 6 is
// reported as 6 and becomes 0.
void RepairChoice(std::int32_t& chosen, int count, const char* what, std::vector<std::string>& repairs) {
    if (!InRange(chosen, count)) {
        repairs.push_back(std::string("Chosen ") + what + " " + std::to_string(chosen) +
                          " is out of range, now 0");
        chosen = 0;
    }
}

// The first mention of a skin stays and the order is kept: {3, 16, 3, 0} becomes {3, 0} with two
// lines.
void RepairUnlockedSkins(UserData::SaveData::IndexList& unlocked, std::vector<std::string>& repairs) {
    UserData::SaveData::IndexList kept;
    for (const std::int32_t skin : unlocked) {
        if (!InRange(skin, UserData::SkinCount)) {
            repairs.push_back("Unlocked skin " + std::to_string(skin) + " is out of range, removed");
        } else if (std::find(kept.begin(), kept.end(), skin) != kept.end()) {
            repairs.push_back("Unlocked skin " + std::to_string(skin) + " is listed twice, removed");
        } else {
            kept.push_back(skin);
        }
    }
    unlocked = std::move(kept);
}

// For example, bottles of sound levels at positions 0, 0 and 20 end at 0, 1 and 2: the first keeps
// its place, the second shares it, the third is off the board. The list order does not change.
void RepairMergeBottles(std::vector<MergeSlotData>& bottles, std::vector<std::string>& repairs) {
    // First every bottle on a sound position keeps it, so that a misplaced one never pushes a
    // well-placed one away; then the misplaced ones take the free positions, lowest first.
    std::array<bool, UserData::BoardPositions> taken{};
    std::vector<bool> placed(bottles.size(), false);
    for (size_t i = 0; i < bottles.size(); ++i) {
        const MergeSlotData& entry = bottles[i];
        // The level is tested too, so a bottle about to be removed holds no position. The range
        // test must precede the lookup in taken, which a negative position would overrun.
        if (InRange(entry.level, UserData::SkinCount) &&
            InRange(entry.positionIndex, UserData::BoardPositions) &&
            !taken[static_cast<size_t>(entry.positionIndex)]) {
            taken[static_cast<size_t>(entry.positionIndex)] = true;
            placed[i] = true;
        }
    }
    std::vector<MergeSlotData> kept;
    for (size_t i = 0; i < bottles.size(); ++i) {
        MergeSlotData entry = bottles[i];
        if (!placed[i]) {
            if (!InRange(entry.level, UserData::SkinCount)) {
                repairs.push_back(Bottle(entry) + " has no such level, removed");
                continue;
            }
            const auto free = std::find(taken.begin(), taken.end(), false);
            if (free == taken.end()) {
                repairs.push_back(Bottle(entry) + " has no free position, removed");
                continue;
            }
            *free = true;
            const auto position = static_cast<std::int32_t>(free - taken.begin());
            repairs.push_back(Bottle(entry) +
                              (InRange(entry.positionIndex, UserData::BoardPositions) ? " shares its position"
                                                                                      : " is off the board") +
                              ", moved to position " + std::to_string(position));
            // Changed after the line above is built, so that the line names the old position.
            entry.positionIndex = position;
        }
        kept.push_back(entry);
    }
    bottles = std::move(kept);
}

}  // namespace

// Dereferences gameplay, unlockedSkinIndexes and mergeSlots untested, so callers make sure of them
// first: UserData::Repair fills them in, and ProgressFile::Read requires them.
std::vector<std::string> RepairDamagedRecord(UserData::SaveData& record) {
    std::vector<std::string> repairs;
    RepairChoice(record.gameplay->currentSkinIndex, UserData::SkinCount, "skin", repairs);
    RepairChoice(record.gameplay->currentBackgroundIndex, UserData::BackgroundCount, "background", repairs);
    RepairUnlockedSkins(*record.unlockedSkinIndexes, repairs);
    RepairMergeBottles(*record.mergeSlots, repairs);
    return repairs;
}

}  // namespace brindlemoor::data
