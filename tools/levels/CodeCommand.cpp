/*
 * Registers the `code` subcommand with CLI11 and, once the command line has been parsed into its
 * fields, prints the level code they select.
 */
#include "CodeCommand.h"

#include "Commands.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/LevelCode.h"

namespace brindlemoor::tools {

// CLI11 writes into the fields by reference while parsing, so the returned object must outlive
// that; on the heap its fields keep their address when the pointer is moved.
std::unique_ptr<CodeCommand> AddCodeCommand(CLI::App& app) {
    auto code = std::make_unique<CodeCommand>();
    code->command = app.add_subcommand(
        "code", "print the level code of level LEVEL, or of the daily puzzle of --daily DATE");
    CLI::Option* level = code->command->add_option("LEVEL", code->level, "level number (from 1)");
    code->command->add_option("--daily", code->daily, "a date, YYYY-MM-DD")->excludes(level);
    return code;
}

int CodeCommand::Run(std::ostream& out) const {
    if (!daily.empty()) {
        const std::optional<puzzle::CalendarDate> date = puzzle::CalendarDate::Parse(daily);
        if (!date.has_value() || date->year < 2000) {
            throw UsageError("--daily needs a date from 2000-01-01 on, as YYYY-MM-DD: " + daily);
        }
        out << puzzle::LevelCode::ForDaily(*date).ToString() << "\n";
        return 0;
    }
    if (level < 1) {
        throw UsageError("code needs a LEVEL from 1, or --daily DATE");
    }
    out << puzzle::LevelCode::ForLevel(level).ToString() << "\n";
    return 0;
}

}  // namespace brindlemoor::tools
