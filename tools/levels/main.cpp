// brindlemoor-levels: the game's levels for level designers, as JSON lines.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cstring>
#include <iostream>

#include "Analyse.h"
#include "CodeCommand.h"
#include "Commands.h"
#include "DescriptorOutput.h"
#include "PaletteCheck.h"
#include "level/LevelContent.h"

namespace {

constexpr const char* Footer = R"(Output, one JSON object per line on stdout:
  levels  {"level":n,"seed":s,"colors":k,"bottles":[[palette indices, bottom first],...],
           "positions":[[x,y,z],...],"solution":[[from,to,layers],...],"searches":solver runs}
          or {"level":n,"seed":s,"error":"Tries Counter limit reached"}
  solve   {"solution":[[from,to,layers],...]} or {"solution":null}
  stats   {"from":a,"to":b,"levels":count,"failed":count,"colors":{"k":levels,...},
           "bottles":{"n":levels,...},"solution":{"min":pours,"median":pours,"max":pours}}
          (the median of an even count is the lower middle value)
          then "minimumPours":{"pours":levels,...},"storedMinusMinimum":{"pours":levels,...},
          "minimumUnknown":levels whose minimum is beyond the state budget,
          "storedLonger":{"levels":levels whose stored solution is longer than the minimum,
          "pours":{"min":p,"median":p,"max":p} by how much}; with --plays N (default 10, 0 for none)
          "lossable":{"plays":N,"levelsLost":levels lost by at least one of N random legal plays,
          "unknown":plays,"lostPercent":{"min":%,"median":%,"max":%} of plays lost per level,
          "lostAtPour":{"min":p,"median":p,"max":p} the pour that lost them, over all lost plays}
  analyse {"level":n,"seed":s,"winnable":true|false|null,"minimumPours":p,"line":[[from,to,layers],...],
           "solutionPours":pours of the stored solution,"states":positions searched}
          with --board FILE: "board":FILE in place of level and seed, and the level solver's pours
          (null when it finds none). minimumPours and line are null when the board cannot be won or
          the search ran past its budget (--states); winnable is null only in the second case.
          --dead-ends N adds "deadEnds":{"plays":N,"lost":plays,"unknown":plays,"lostPercent":%,
          "lostAtPour":{"min":p,"median":p,"max":p}}: N random legal plays, how many of them lost a
          winnable board and after which pour (0: the board cannot be won at all); the same plays
          as stats --plays N.
  code    the level code alone, BM1-XXXX-XXXX, for a level or a day's puzzle.
  palette-check {"palette":FILE,"colors":k,"normal":{"smallest":d,"closest":[[i,j,d],...]},
          "protanopia":{...},"deuteranopia":{...},"tritanopia":{...}}: CIEDE2000 distances between
          palette colours as each vision sees them, the three closest pairs first; with --floor X,
          exit code 3 and a line on stderr for each vision whose smallest distance is below X.
  show    a text board for people instead: bottles side by side with the top layer first, liquids as
          palette letters (A is entry 0), then the solution.
Bad arguments or files: a message on stderr and exit code 2. Output that cannot be written (a full
disk, a closed pipe): a message on stderr and exit code 1.)";

}  // namespace

int main(int argc, char** argv) {
    using namespace brindlemoor;
    CLI::App app{"Generates, solves and summarises Brindlemoor levels for level designers."};
    app.footer(Footer);
    app.require_subcommand(1);

    tools::ContentFiles files{BRINDLEMOOR_ASSETS_DIR "/palette.json", BRINDLEMOOR_ASSETS_DIR "/levels.json"};
    const auto addContentOptions = [&](CLI::App* command) {
        command->add_option("--palette", files.palette, "palette JSON file")->capture_default_str();
        command->add_option("--seeds", files.seeds, "level seeds JSON file {\"seeds\":[...]}")
            ->capture_default_str();
    };
    int from = 0;
    int to = 0;
    int levelNumber = 0;
    std::string solveFile;
    std::string boardFile;
    tools::AnalyseOptions analyseOptions;
    int statsPlays = 10;

    CLI::App* levels = app.add_subcommand("levels", "print levels FROM to TO, one JSON line each");
    addContentOptions(levels);
    levels->add_option("FROM", from, "first level number (from 1)")->required();
    levels->add_option("TO", to, "last level number")->required();

    CLI::App* solve = app.add_subcommand(
        "solve", "solve the board in FILE: {\"palette\":[...],\"bottles\":[[indices],...]}");
    solve->add_option("FILE", solveFile, "board JSON file")->required();

    CLI::App* show = app.add_subcommand("show", "draw level N as a text board with its solution");
    addContentOptions(show);
    show->add_option("N", levelNumber, "level number (from 1)")->required();

    CLI::App* stats = app.add_subcommand(
        "stats", "count levels FROM to TO by colours and bottles; min, median and max solution length");
    addContentOptions(stats);
    stats->add_option("FROM", from, "first level number (from 1)")->required();
    stats->add_option("TO", to, "last level number")->required();
    stats->add_option("--plays", statsPlays, "random legal plays per level, to see how easily it is lost")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();

    CLI::App* analyse = app.add_subcommand(
        "analyse",
        "exact analysis of levels FROM to TO or of --board FILE: winnable, minimum pours, a shortest line");
    addContentOptions(analyse);
    CLI::Option* analyseFrom = analyse->add_option("FROM", from, "first level number (from 1)");
    CLI::Option* analyseTo = analyse->add_option("TO", to, "last level number");
    analyse->add_option("--board", boardFile, "board JSON file, as for solve")
        ->excludes(analyseFrom)
        ->excludes(analyseTo);
    analyse
        ->add_option("--dead-ends", analyseOptions.deadEndPlays,
                     "random legal plays per level, to see how often and how early they lose it")
        ->check(CLI::NonNegativeNumber);
    analyse->add_option("--states", analyseOptions.stateBudget, "positions one search may store")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();

    const std::unique_ptr<tools::CodeCommand> codeCommand = tools::AddCodeCommand(app);
    tools::PaletteCheckOptions paletteCheckOptions;
    CLI::App* paletteCheck = tools::AddPaletteCheckCommand(app, paletteCheckOptions, files.palette.string());

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }

    // Standard output with its write errors kept: output that could not be written is a failure.
    tools::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    int code = 2;
    try {
        if (levels->parsed()) {
            code = tools::PrintLevels(files, from, to, out);
        } else if (solve->parsed()) {
            code = tools::PrintSolution(solveFile, out);
        } else if (codeCommand->command->parsed()) {
            code = codeCommand->Run(out);
        } else if (show->parsed()) {
            code = tools::PrintShow(files, levelNumber, out);
        } else if (analyse->parsed()) {
            if (!boardFile.empty()) {
                code = tools::PrintBoardAnalysis(boardFile, analyseOptions, out);
            } else if (analyseFrom->count() == 0 || analyseTo->count() == 0) {
                throw tools::UsageError("analyse needs FROM and TO, or --board FILE");
            } else {
                code = tools::PrintAnalysis(files, from, to, analyseOptions, out);
            }
        } else if (paletteCheck->parsed()) {
            code = tools::PrintPaletteCheck(paletteCheckOptions, out, std::cerr);
        } else {
            code = tools::PrintStats(files, from, to, statsPlays, out);
        }
    } catch (const level::ContentError& error) {
        std::cerr << "brindlemoor-levels: " << error.what() << "\n";
    } catch (const tools::UsageError& error) {
        std::cerr << "brindlemoor-levels: " << error.what() << "\n";
    } catch (const std::invalid_argument& error) {
        std::cerr << "brindlemoor-levels: " << error.what() << "\n";
    }
    out.flush();
    if (output.Error() != 0) {
        std::cerr << "brindlemoor-levels: cannot write the output: " << std::strerror(output.Error()) << "\n";
        return code == 0 ? 1 : code;
    }
    return code;
}
