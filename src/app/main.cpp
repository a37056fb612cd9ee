// Brindlemoor. Until the game window exists, the game prints its first level as a text board with the
// stored solution.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

#include "level/LevelContent.h"
#include "level/TextBoard.h"
#include "platform/log/Log.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/Platform.h"
#include "puzzle/GameLevel.h"

int main(int argc, char** argv) {
    using namespace brindlemoor;
    CLI::App app{"Brindlemoor: pour the liquids until every bottle holds one colour."};
    std::filesystem::path assets = BRINDLEMOOR_ASSETS_DIR;
    app.add_option("--assets", assets, "folder of the game's data files")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // One game per data folder, for the whole run; the system drops the lock however the game ends.
    std::optional<services::DataFolderLock> dataFolderLock;
    try {
        const std::filesystem::path dataFolder = services::Platform::Device().PersistentDataPath();
        dataFolderLock = services::DataFolderLock::TryAcquire(dataFolder);
        if (!dataFolderLock) {
            std::cerr << "brindlemoor: another Brindlemoor is already running with the data folder "
                      << dataFolder.string() << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "brindlemoor: cannot use the data folder: " << error.what() << "\n";
        return 1;
    }

    try {
        const std::vector<puzzle::ColorUnit> palette = level::LoadPalette(assets / "palette.json");
        const puzzle::LevelsData levels = level::LoadLevelsData(assets / "levels.json");
        constexpr int FirstLevel = 1;
        puzzle::Solver solver;
        const puzzle::GeneratedLevel level = puzzle::GenerateLevel(
            FirstLevel, levels, palette, solver,
            [](int colors) { log::Info("LevelBuilding - colors.Count=" + std::to_string(colors)); });

        std::cout << "Level " << FirstLevel << " (seed " << puzzle::LevelSeed(FirstLevel, levels) << "), "
                  << level.glasses.size() << " bottles\n\n"
                  << level::DrawTextBoard(level.glasses, palette) << "\nSolution ("
                  << level.autocompleteSteps.size() << " pours):\n"
                  << level::DrawSolution(level.autocompleteSteps, palette);
        return 0;
    } catch (const level::ContentError& error) {
        std::cerr << "brindlemoor: " << error.what() << "\n";
    } catch (const puzzle::LevelGenerationError& error) {
        std::cerr << "brindlemoor: level " << 1 << ": " << error.what() << "\n";
    }
    return 1;
}
