/*
 * Turns level numbers or a board file into printed levels, solutions and statistics. The commands
 * that take level numbers check them, load the palette and seeds, and pass one solver to Generate
 * for each level. A level without a solvable layout comes back as an ordinary result, so a range
 * carries on past it. Board files are validated in full before the solver gets them, with bad
 * input thrown as UsageError.
 */
#include "Commands.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Analyse.h"
#include "JsonText.h"
#include "level/LevelContent.h"
#include "level/TextBoard.h"
#include "puzzle/GameLevel.h"

namespace brindlemoor::tools {

Content LoadContent(const ContentFiles& files) {
    return {level::LoadPalette(files.palette), level::LoadLevelsData(files.seeds)};
}

LevelResult Generate(const Content& content, int levelNumber, puzzle::Solver& solver) {
    LevelResult result;
    // Set before the attempt, so that a failed level can still be reported with its seed.
    result.seed = puzzle::LevelSeed(levelNumber, content.levels);
    try {
        result.level = puzzle::GenerateLevel(levelNumber, content.levels, content.palette, solver,
                                             [&](int colors) { result.colors = colors; });
    } catch (const puzzle::LevelGenerationError&) {
    }
    return result;
}

void CheckLevelNumber(int levelNumber) {
    if (levelNumber < 1) {
        throw UsageError("levels are numbered from 1 (got " + std::to_string(levelNumber) + ")");
    }
}

// Checking FROM alone against 1 is enough, since a TO that is not below it is then at least 1 too.
void CheckRange(int from, int to) {
    CheckLevelNumber(from);
    if (to < from) {
        throw UsageError("FROM must not exceed TO (got " + std::to_string(from) + " " + std::to_string(to) +
                         ")");
    }
}

namespace {

std::vector<puzzle::GlassDataUnit> BottlesFromJson(const nlohmann::json& json, const std::string& file,
                                                   const std::vector<puzzle::ColorUnit>& palette) {
    if (!json.is_array()) {
        throw UsageError(file + ": \"bottles\" must be an array of arrays of palette indices");
    }
    std::vector<puzzle::GlassDataUnit> glasses;
    for (std::size_t b = 0; b < json.size(); ++b) {
        const nlohmann::json& bottle = json[b];
        const std::string where = file + ": bottle " + std::to_string(b);
        // An empty array passes and gives an empty bottle. Bottle numbers in the messages count
        // from 0.
        if (!bottle.is_array() || bottle.size() > puzzle::CountOfLayers) {
            throw UsageError(where + " must be an array of at most 4 palette indices");
        }
        puzzle::GlassDataUnit& glass = glasses.emplace_back();
        for (const nlohmann::json& index : bottle) {
            // The type is tested first because get would throw the library's own error on a string
            // or null. A number such as 2.0 is refused as well. With a palette of 12, indices 0 to
            // 11 pass; the negative test must come before the conversion to size_t below, where -1
            // would become a huge index.
            if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
                index.get<std::int64_t>() >= static_cast<std::int64_t>(palette.size())) {
                throw UsageError(where + " holds " + index.dump() + ", which is not a palette index");
            }
            glass.colors.push_back(palette[index.get<std::size_t>()]);
        }
    }
    if (glasses.size() > puzzle::Solver::MaxBottles) {
        throw UsageError(file + ": the solver handles at most 63 bottles");
    }
    return glasses;
}

}  // namespace

BoardFile ReadBoardFile(const std::filesystem::path& file) {
    const nlohmann::json json = level::ReadJsonFile(file);
    const std::string name = file.string();
    // Both keys must be known to exist here, because operator[] on a const json object has
    // undefined behaviour for a missing key.
    if (!json.is_object() || !json.contains("palette") || !json.contains("bottles")) {
        throw UsageError(name + ": expected an object {\"palette\":[...],\"bottles\":[...]}");
    }
    // The palette comes first since the bottles are resolved against it: their indices become
    // colours here and are not kept.
    BoardFile board{level::PaletteFromJson(json["palette"], name + ": \"palette\""), {}};
    board.glasses = BottlesFromJson(json["bottles"], name, board.palette);
    return board;
}

int PrintLevels(const ContentFiles& files, int from, int to, std::ostream& out) {
    CheckRange(from, to);
    const Content content = LoadContent(files);
    puzzle::Solver solver;
    std::string line;
    ForEachLevel(from, to, out, [&](int n) {
        const LevelResult result = Generate(content, n, solver);
        // Assigning rather than appending discards the previous level's text while the string can
        // keep its storage.
        line = "{\"level\":" + std::to_string(n) + ",\"seed\":" + std::to_string(result.seed);
        if (!result.level) {
            line += ",\"error\":\"Tries Counter limit reached\"}\n";
        } else {
            line += ",\"colors\":" + std::to_string(result.colors) + ",\"bottles\":";
            AppendBottles(line, result.level->glasses, content.palette);
            line += ",\"positions\":";
            AppendPositions(line, result.level->glasses);
            line += ",\"solution\":";
            AppendSolution(line, result.level->autocompleteSteps);
            line += ",\"searches\":" + std::to_string(result.level->searches) + "}\n";
        }
        out << line;
    });
    return 0;
}

int PrintSolution(const std::filesystem::path& file, std::ostream& out) {
    const BoardFile board = ReadBoardFile(file);
    puzzle::Solver solver;
    const std::optional<puzzle::Solver::Path> path = solver.BotFindPathToFinish(board.glasses);
    std::string line = "{\"solution\":";
    if (path) {
        AppendSolution(line, *path);
    } else {
        // A board without a solution is a valid answer, so it prints null and the exit code stays
        // 0.
        line += "null";
    }
    out << line << "}\n";
    return 0;
}

int PrintShow(const ContentFiles& files, int levelNumber, std::ostream& out) {
    CheckLevelNumber(levelNumber);
    const Content content = LoadContent(files);
    puzzle::Solver solver;
    const LevelResult result = Generate(content, levelNumber, solver);
    out << "Level " << levelNumber << " (seed " << result.seed << ")";
    if (!result.level) {
        out << ": no solvable layout found (Tries Counter limit reached)\n";
        // The single level asked for has nothing to draw, so the failure shows in the exit code,
        // unlike in the commands over a range.
        return 1;
    }
    out << ": " << result.colors << " colours, " << result.level->glasses.size() << " bottles\n\n"
        << level::DrawTextBoard(result.level->glasses, content.palette) << "\nSolution ("
        << result.level->autocompleteSteps.size() << " pours):\n"
        << level::DrawSolution(result.level->autocompleteSteps, content.palette);
    return 0;
}

int PrintStats(const ContentFiles& files, int from, int to, int plays, std::ostream& out) {
    CheckRange(from, to);
    const Content content = LoadContent(files);
    puzzle::Solver solver;
    std::map<int, int> byColors;
    std::map<int, int> byBottles;
    std::vector<int> lengths;
    MinimumPoursStats minimum;
    LossStats losses(plays);
    int failed = 0;
    ForEachLevel(from, to, out, [&](int n) {
        const LevelResult result = Generate(content, n, solver);
        // Failed levels enter none of the distributions. For 100 levels with 3 failures, the
        // counts by colours and by bottles each add up to 97.
        if (result.level) {
            ++byColors[result.colors];
            ++byBottles[static_cast<int>(result.level->glasses.size())];
            lengths.push_back(static_cast<int>(result.level->autocompleteSteps.size()));
            minimum.Add(result.level->glasses, result.level->autocompleteSteps.size());
            // With no plays the level is not added, and the same test below leaves the whole
            // "lossable" member out of the output.
            if (plays > 0) {
                losses.Add(puzzle::ToModelBoard(result.level->glasses), result.seed);
            }
        } else {
            ++failed;
        }
    });
    // The count cannot overflow because FROM is at least 1: from 1 to the largest int gives
    // exactly the largest int.
    std::string line = "{\"from\":" + std::to_string(from) + ",\"to\":" + std::to_string(to) +
                       ",\"levels\":" + std::to_string(to - from + 1) +
                       ",\"failed\":" + std::to_string(failed) + ",\"colors\":";
    AppendCounts(line, byColors);
    line += ",\"bottles\":";
    AppendCounts(line, byBottles);
    line += ",\"solution\":";
    AppendSummary(line, std::move(lengths));
    minimum.AppendJson(line);
    if (plays > 0) {
        losses.AppendJson(line);
    }
    out << line << "}\n";
    return 0;
}

}  // namespace brindlemoor::tools
