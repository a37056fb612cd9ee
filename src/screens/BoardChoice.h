#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/ColorUnit.h"
#include "puzzle/LevelCode.h"
#include "puzzle/LevelSeed.h"

namespace brindlemoor::screens {

// Which board the level screen plays when it next shows: the player's saved level, or a board
// chosen on the main screen or the command line (the daily puzzle, a level code). A chosen board
// plays once; it does not advance the saved level. One per game, in the project container.
class BoardChoice {
public:
    struct Board {
        puzzle::LevelCode code;
        std::int32_t seed = 0;
        bool daily = false;  // today's daily puzzle, chosen from the main screen: it counts for the record
    };

    // The stream signal that opens the level screen on a chosen board (the flow answers it).
    static constexpr const char* PlayCategory = "Main";
    static constexpr const char* PlayName = "PlayChosen";

    BoardChoice(puzzle::LevelsData levels, std::vector<puzzle::ColorUnit> palette);

    // The next showing of the level screen plays the board of `code`.
    void Choose(const puzzle::LevelCode& code, bool daily = false);
    // As the level screen shows: the chosen board, which is now the one playing; none (and none
    // playing) when the saved level plays.
    std::optional<Board> Take();
    // The chosen board on show, none while the saved level plays.
    const std::optional<Board>& Playing() const { return playing; }
    // The term of the title of a chosen board that is not a level.
    static std::string TitleTerm(const Board& board);

    const puzzle::LevelsData& Levels() const { return levels; }
    const std::vector<puzzle::ColorUnit>& Palette() const { return palette; }

private:
    puzzle::LevelsData levels;
    std::vector<puzzle::ColorUnit> palette;
    std::optional<Board> chosen;
    std::optional<Board> playing;
};

}  // namespace brindlemoor::screens
