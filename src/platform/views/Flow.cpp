#include "platform/views/Flow.h"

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

// A ["Category", "Name"] pair.
std::pair<std::string, std::string> ReadPair(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string()) {
        throw FlowError("UI flow: " + where + " must be [\"Category\", \"Name\"], not " + value.dump());
    }
    return {value[0].get<std::string>(), value[1].get<std::string>()};
}

Flow::Action ReadAction(const nlohmann::json& value, const std::string& where) {
    if (!value.is_object() || value.size() != 1) {
        throw FlowError("UI flow: " + where + " must hold one of show, instantShow, hide or reverseHide");
    }
    for (const ActionKey& key : ActionKeys) {
        if (value.contains(key.key)) {
            auto [category, name] = ReadPair(value[key.key], where + "." + key.key);
            return {key.command, std::move(category), std::move(name)};
        }
    }
    throw FlowError("UI flow: unknown action " + value.begin().key() + " in " + where);
}

}  // namespace

Flow Flow::Parse(const nlohmann::json& document) {
    if (!document.is_object() || !document.contains("rules") || !document["rules"].is_array()) {
        throw FlowError("UI flow: the document needs a \"rules\" list");
    }
    Flow flow;
    int index = 0;
    for (const nlohmann::json& entry : document["rules"]) {
        const std::string where = "rule " + std::to_string(index++);
        if (!entry.is_object() || !entry.contains("on") || !entry["on"].is_object() ||
            !entry.contains("do") || !entry["do"].is_array()) {
            throw FlowError("UI flow: " + where + " needs \"on\" and a \"do\" list");
        }
        const nlohmann::json& on = entry["on"];
        Rule rule;
        if (on.contains("stream")) {
            rule.source = Source::Stream;
            std::tie(rule.category, rule.name) = ReadPair(on["stream"], where + ".on.stream");
        } else if (on.contains("button")) {
            rule.source = Source::Button;
            std::tie(rule.category, rule.name) = ReadPair(on["button"], where + ".on.button");
        } else {
            throw FlowError("UI flow: " + where + " must fire \"on\" a \"stream\" or a \"button\"");
        }
        int actionIndex = 0;
        for (const nlohmann::json& action : entry["do"]) {
            rule.actions.push_back(ReadAction(action, where + ".do[" + std::to_string(actionIndex++) + "]"));
        }
        flow.rules.push_back(std::move(rule));
    }
    return flow;
}

void Flow::RequireViews(const Signals& signals) const {
    for (const Rule& rule : rules) {
        for (const Action& action : rule.actions) {
            if (signals.FindView(action.category, action.name) == nullptr) {
                throw FlowError("UI flow names an unknown view \"" + action.category + "\"/\"" + action.name +
                                "\" (in the rule on \"" + rule.category + "\"/\"" + rule.name + "\")");
            }
        }
    }
}

}  // namespace brindlemoor::views
