#include "platform/views/Flow.h"

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

namespace brindlemoor::views {
namespace {

struct ActionKey {
    const char* key;
    ViewCommand command;
};
constexpr ActionKey ActionKeys[] = {{"show", ViewCommand::Show},
                                    {"instantShow", ViewCommand::InstantShow},
                                    {"hide", ViewCommand::Hide},
                                    {"reverseHide", ViewCommand::ReverseHide}};

struct SourceKey {
    const char* key;
    Flow::Source source;
};
constexpr SourceKey SourceKeys[] = {
    {"stream", Flow::Source::Stream}, {"button", Flow::Source::Button}, {"back", Flow::Source::Back}};

const char* KeyOf(Flow::Source source) {
    for (const SourceKey& key : SourceKeys) {
        if (key.source == source) {
            return key.key;
        }
    }
    return "";
}

// Reads one document of a flow, throwing FlowError with the file's name.
class Reader {
public:
    explicit Reader(const Flow& target) : flow(target) {}

    [[noreturn]] void Fail(const std::string& text) const { throw FlowError(flow.Describe(text)); }

    // An object whose keys are all among `allowed`.
    void RequireKeys(const nlohmann::json& value, std::initializer_list<std::string_view> allowed,
                     const std::string& where) const {
        if (!value.is_object()) {
            Fail(where + " must be an object, not " + value.dump());
        }
        for (const auto& item : value.items()) {
            bool known = false;
            for (std::string_view key : allowed) {
                known = known || item.key() == key;
            }
            if (!known) {
                Fail("unknown key \"" + item.key() + "\" in " + where);
            }
        }
    }

    // A ["Category", "Name"] pair.
    std::pair<std::string, std::string> Pair(const nlohmann::json& value, const std::string& where) const {
        if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string()) {
            Fail(where + " must be [\"Category\", \"Name\"], not " + value.dump());
        }
        return {value[0].get<std::string>(), value[1].get<std::string>()};
    }

    Flow::Action Action(const nlohmann::json& value, const std::string& where) const {
        if (!value.is_object() || value.size() != 1) {
            Fail(where + " must hold one of show, instantShow, hide or reverseHide");
        }
        for (const ActionKey& key : ActionKeys) {
            if (value.contains(key.key)) {
                auto [category, name] = Pair(value[key.key], where + "." + key.key);
                return {key.command, std::move(category), std::move(name)};
            }
        }
        Fail("unknown action " + value.begin().key() + " in " + where);
    }

    std::vector<Flow::Action> Actions(const nlohmann::json& value, const std::string& where) const {
        if (!value.is_array()) {
            Fail(where + " must be a list of actions");
        }
        std::vector<Flow::Action> actions;
        for (const nlohmann::json& action : value) {
            actions.push_back(Action(action, where + "[" + std::to_string(actions.size()) + "]"));
        }
        return actions;
    }

    Flow::Rule Rule(const nlohmann::json& entry, const std::string& where) const {
        RequireKeys(entry, {"on", "do"}, where);
        if (!entry.contains("on") || !entry.contains("do")) {
            Fail(where + " needs \"on\" and a \"do\" list");
        }
        const nlohmann::json& on = entry["on"];
        RequireKeys(on, {"stream", "button", "back"}, where + ".on");
        if (on.size() != 1) {
            Fail(where + " must fire \"on\" one \"stream\", \"button\" or \"back\", not " + on.dump());
        }
        Flow::Rule rule;
        for (const SourceKey& key : SourceKeys) {
            if (on.contains(key.key)) {
                rule.source = key.source;
                std::tie(rule.category, rule.name) = Pair(on[key.key], where + ".on." + key.key);
            }
        }
        rule.actions = Actions(entry["do"], where + ".do");
        return rule;
    }

private:
    const Flow& flow;
};

}  // namespace

Flow Flow::Parse(const nlohmann::json& document, std::string file) {
    Flow flow;
    flow.file = std::move(file);
    const Reader read(flow);
    read.RequireKeys(document, {"start", "rules"}, "the document");
    if (!document.contains("rules") || !document["rules"].is_array()) {
        read.Fail("the document needs a \"rules\" list");
    }
    if (document.contains("start")) {
        flow.start = read.Actions(document["start"], "start");
    }
    for (const nlohmann::json& entry : document["rules"]) {
        flow.rules.push_back(read.Rule(entry, "rule " + std::to_string(flow.rules.size())));
    }
    return flow;
}

std::string Flow::Rule::Where() const {
    return std::string("the rule on ") + KeyOf(source) + " \"" + category + "\"/\"" + name + "\"";
}

std::string Flow::Describe(const std::string& text) const {
    return (file.empty() ? "UI flow: " : "UI flow " + file + ": ") + text;
}

void Flow::RequireView(const Signals& signals, const std::string& category, const std::string& name,
                       const std::string& where) const {
    if (signals.FindView(category, name) == nullptr) {
        throw FlowError(Describe("unknown view \"" + category + "\"/\"" + name + "\" (in " + where + ")"));
    }
}

void Flow::RequireViews(const Signals& signals, const std::vector<Action>& actions,
                        const std::string& where) const {
    for (const Action& action : actions) {
        RequireView(signals, action.category, action.name, where);
    }
}

void Flow::RequireViews(const Signals& signals) const {
    RequireViews(signals, start, "the start");
    for (const Rule& rule : rules) {
        if (rule.source == Source::Back) {
            RequireView(signals, rule.category, rule.name, rule.Where());
        }
        RequireViews(signals, rule.actions, rule.Where());
    }
}

}  // namespace brindlemoor::views
