#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/views/Signals.h"

namespace brindlemoor::views {

// The interface's flow as data: which views show first and which answer which signals. A rule
// fires on a stream signal or a button signal (by category and name), or on the back key while a
// given view is the top one, and commands views.
//
//   {"start": [{"show": ["Screen", "Main"]}],
//    "rules": [{"on": {"stream": ["Game", "Completed"]},
//               "do": [{"show": ["Screen", "GameCompleted"]}, {"hide": ["Screen", "Game"]}]},
//              {"on": {"back": ["Popup", "Settings"]}, "do": [{"hide": ["Popup", "Settings"]}]}]}
//
// An action is one of "show", "instantShow", "hide" and "reverseHide", naming a view. Every key
// is one of these; anything else is an error.
struct Flow {
    enum class Source { Stream, Button, Back };

    struct Action {
        ViewCommand command = ViewCommand::Show;
        std::string category;
        std::string name;
    };

    struct Rule {
        Source source = Source::Stream;
        std::string category;  // of the signal, or of the view on top for the back key
        std::string name;
        std::vector<Action> actions;

        // "the rule on stream \"Game\"/\"Completed\"", for errors.
        std::string Where() const;
    };

    std::string file;  // where the flow was read from, named in its errors; empty when unknown
    std::vector<Action> start;
    std::vector<Rule> rules;

    // Throws FlowError naming `file` and what is wrong.
    static Flow Parse(const nlohmann::json& document, std::string file = {});
    // Throws FlowError naming the view when `signals` does not know it; `where` says which part of
    // the flow names it ("the start", "the rule on ...").
    void RequireView(const Signals& signals, const std::string& category, const std::string& name,
                     const std::string& where) const;
    void RequireViews(const Signals& signals, const std::vector<Action>& actions,
                      const std::string& where) const;
    // The same for every view the flow names.
    void RequireViews(const Signals& signals) const;
    // "UI flow ui/flow: " + text, or "UI flow: " + text without a file.
    std::string Describe(const std::string& text) const;
};

// Whatever is wrong with a flow file or its use: a missing or unreadable file, a document that
// does not follow the shape above, a view that does not exist.
class FlowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brindlemoor::views
