#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/views/Signals.h"

namespace brindlemoor::views {

// The interface's flow as data: which views answer which signals. A rule fires on a stream
// signal or a button signal (by category and name) and commands views.
//
//   {"rules": [{"on": {"stream": ["Game", "Completed"]},
//               "do": [{"show": ["Screen", "GameCompleted"]}, {"hide": ["Screen", "Game"]}]}]}
//
// An action is one of "show", "instantShow", "hide" and "reverseHide", naming a view.
struct Flow {
    enum class Source { Stream, Button };

    struct Action {
        ViewCommand command = ViewCommand::Show;
        std::string category;
        std::string name;
    };

    struct Rule {
        Source source = Source::Stream;
        std::string category;
        std::string name;
        std::vector<Action> actions;
    };

    std::vector<Rule> rules;

    // Throws FlowError naming what is wrong.
    static Flow Parse(const nlohmann::json& document);
    // Throws FlowError naming the first action whose view `signals` does not know.
    void RequireViews(const Signals& signals) const;
};

class FlowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brindlemoor::views
