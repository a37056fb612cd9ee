#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace brindlemoor::engine {

enum class AnimatorParameterKind { Float, Int, Bool, Trigger };

// The data side of an animation controller: the parameters it declares, their values and the
// triggers set on it, in order. The animation player of the renderer consumes the triggers.
class Animator : public Component {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;  // for a trigger: set and not yet consumed
    };

    // Throws std::invalid_argument when the name is declared already.
    void AddParameter(std::string name, AnimatorParameterKind kind);
    const std::vector<Parameter>& Parameters() const { return parameters; }
    // Exact, case-sensitive match of name and kind.
    bool HasParameter(std::string_view name, AnimatorParameterKind kind) const;

    // Setting a parameter that is not declared with that kind changes nothing and logs an error.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Every trigger set, in order, including ones that named no declared trigger.
    const std::vector<std::string>& TriggerHistory() const { return triggerHistory; }

private:
    Parameter* Find(std::string_view name, AnimatorParameterKind kind);
    const Parameter* Find(std::string_view name, AnimatorParameterKind kind) const;
    Parameter* FindForSet(std::string_view name, AnimatorParameterKind kind);

    std::vector<Parameter> parameters;
    std::vector<std::string> triggerHistory;
};

}  // namespace brindlemoor::engine
