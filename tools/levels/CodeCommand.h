#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <string>

namespace brindlemoor::tools {

// "code LEVEL" and "code --daily YYYY-MM-DD": the level code of a level or of a day's puzzle.
struct CodeCommand {
    CLI::App* command = nullptr;
    int level = 0;
    std::string daily;

    // Prints the code on one line; throws UsageError for a bad level or date.
    int Run(std::ostream& out) const;
};

std::unique_ptr<CodeCommand> AddCodeCommand(CLI::App& app);

}  // namespace brindlemoor::tools
