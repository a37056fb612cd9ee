#include "platform/engine/Animator.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace brindlemoor::engine {
namespace {

const char* KindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Float:
            return "float";
        case AnimatorParameterKind::Int:
            return "int";
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Trigger:
            return "trigger";
    }
    return "unknown";
}

}  // namespace

void Animator::AddParameter(std::string name, AnimatorParameterKind kind) {
    for (const Parameter& parameter : parameters) {
        if (parameter.name == name) {
            throw std::invalid_argument("The animator already has a parameter named '" + name + "'");
        }
    }
    parameters.push_back(Parameter{std::move(name), kind});
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterKind kind) const {
    return Find(name, kind) != nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterKind kind) const {
    for (const Parameter& parameter : parameters) {
        if (parameter.name == name && parameter.kind == kind) {
            return &parameter;
        }
    }
    return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterKind kind) {
    return const_cast<Parameter*>(std::as_const(*this).Find(name, kind));
}

Animator::Parameter* Animator::FindForSet(std::string_view name, AnimatorParameterKind kind) {
    Parameter* parameter = Find(name, kind);
    if (parameter == nullptr) {
        log::Error(
            "Animator has no " + std::string(KindName(kind)) + " parameter named '" + std::string(name) + "'",
            GameObject().Name());
    }
    return parameter;
}

void Animator::SetTrigger(std::string_view name) {
    triggerHistory.emplace_back(name);
    if (Parameter* trigger = FindForSet(name, AnimatorParameterKind::Trigger)) {
        trigger->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* trigger = FindForSet(name, AnimatorParameterKind::Trigger)) {
        trigger->boolValue = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* trigger = Find(name, AnimatorParameterKind::Trigger);
    return trigger != nullptr && trigger->boolValue;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* parameter = FindForSet(name, AnimatorParameterKind::Bool)) {
        parameter->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* parameter = Find(name, AnimatorParameterKind::Bool);
    return parameter != nullptr && parameter->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* parameter = FindForSet(name, AnimatorParameterKind::Float)) {
        parameter->floatValue = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = Find(name, AnimatorParameterKind::Float);
    return parameter != nullptr ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* parameter = FindForSet(name, AnimatorParameterKind::Int)) {
        parameter->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* parameter = Find(name, AnimatorParameterKind::Int);
    return parameter != nullptr ? parameter->intValue : 0;
}

}  // namespace brindlemoor::engine
