#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace brindlemoor::app {

// One line of a scenario script that does something; see docs/interface.md, "Scenario scripts".
struct ScenarioStep {
    enum class Kind {
        Tap,            // tap CATEGORY/NAME[#OBJECT]
        TapBottle,      // tap-bottle I
        Drag,           // drag X,Y X,Y
        DragSlot,       // drag-slot I J
        DragMerge,      // drag-merge LEVEL
        PlayLevel,      // play-level
        Back,           // back
        Type,           // type TEXT
        Wait,           // wait MS
        WaitIdle,       // wait-idle
        Set,            // set FIELD VALUE
        ExpectView,     // expect view C/N [hidden]
        ExpectLog,      // expect log TEXT
        ExpectRecord,   // expect record FIELD == VALUE
        ExpectSaved,    // expect saved FIELD == VALUE
        ExpectText,     // expect text C/N contains TEXT
        ExpectBottles,  // expect bottles N
        ExpectPours,    // expect pours N
        Screenshot,     // screenshot PATH
        Quit,           // quit
    };

    static constexpr double DefaultWithinMilliseconds = 5000;

    Kind kind = Kind::Quit;
    int line = 0;
    std::string category;  // of a button or view
    std::string name;
    std::string object;  // the button's object, when buttons share a signal
    int first = 0;       // bottle, slot or merge level, bottle count, milliseconds to wait
    int second = 0;      // the target slot
    core::Vec2 from;     // of a drag, logical pixels with y down
    core::Vec2 to;
    std::string field;     // a record path such as "gameplay.hintsCount"
    nlohmann::json value;  // what `set` writes or an expectation compares with
    std::string text;      // what a log line or a label must contain
    std::filesystem::path path;
    bool hidden = false;
    double withinMilliseconds = DefaultWithinMilliseconds;  // how long a waiting step may wait
};

struct ScenarioScript {
    std::vector<ScenarioStep> steps;
    bool allowErrors = false;  // error lines in the log do not fail the run
};

// A script that cannot be run, naming its line (0: the file itself).
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& message);
    int Line() const { return line; }

private:
    int line;
};

// Reads a script, one step per line; `#` at the start of a line or after a space begins a comment.
// Throws ScenarioError for the first line it cannot read.
ScenarioScript ParseScenario(std::string_view text);
ScenarioScript LoadScenario(const std::filesystem::path& file);

// The value at a record path ("coins", "gameplay.hintsCount", "mergeSlots.0.level": keys of objects,
// indices of arrays) of a record as saved, or none.
const nlohmann::json* RecordField(const nlohmann::json& record, std::string_view field);
nlohmann::json* RecordField(nlohmann::json& record, std::string_view field);

}  // namespace brindlemoor::app
