/*
 * Holds a board in two steps: Choose fills `chosen`, and Take moves it to `playing`.
 */
#include "screens/BoardChoice.h"

#include <utility>

#include "puzzle/CodedBoard.h"

namespace brindlemoor::screens {

BoardChoice::BoardChoice(puzzle::LevelsData levelList, std::vector<puzzle::ColorUnit> colors)
    : levels(std::move(levelList)), palette(std::move(colors)) {}

void BoardChoice::Choose(const puzzle::LevelCode& code, bool daily) {
    chosen = Board{code, puzzle::SeedOfCode(code, levels, static_cast<int>(palette.size())), daily};
}

std::optional<BoardChoice::Board> BoardChoice::Take() {
    // Empties `chosen` as it reads it, so a second Take without a new Choose returns none and
    // clears `playing` too.
    playing = std::exchange(chosen, std::nullopt);
    return playing;
}

std::string BoardChoice::TitleTerm(const Board& board) {
    return board.code.kind == puzzle::LevelCode::Kind::Daily ? "Daily/title" : "Code/title";
}

}  // namespace brindlemoor::screens
