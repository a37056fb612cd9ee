#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "kit/TypeName.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"

namespace brindlemoor::kit {

// The game's common log line: "[" + the class's display name + "] - ***: " + message, written at
// information or error level with the scene object it concerns as context.
class DebugFormat {
public:
    template <class T>
    static std::string Format(std::string_view message = "", int deep = 3) {
        std::string line = "[";
        line += TypeName<T>();
        line += "] - ";
        line += MethodName(deep);
        line += ": ";
        line += message;
        return line;
    }

    template <class T>
    static std::string FormatError(std::string_view message = "", int deep = 3) {
        return Format<T>(message, deep);
    }

    // `instance` is the object writing the line (often `this`); `target` overrides the context.
    template <class T, class Instance>
    static std::string Log(const Instance* instance, std::string_view message = "",
                           const engine::Object* target = nullptr, int deep = 3) {
        std::string line = Format<T>(message, deep);
        log::Info(line, ContextName(Target(instance, target)));
        return line;
    }

    template <class T, class Instance>
    static std::string LogError(const Instance* instance, std::string_view message = "",
                                const engine::Object* target = nullptr, int deep = 3) {
        std::string line = FormatError<T>(message, deep);
        log::Error(line, ContextName(Target(instance, target)));
        return line;
    }

    // The context of a line: `target` when given, else `instance` when it is a scene object or
    // component, else none.
    template <class Instance>
    static const engine::Object* Target(const Instance* instance, const engine::Object* target = nullptr) {
        if (target != nullptr) {
            return target;
        }
        if constexpr (std::is_base_of_v<engine::Object, Instance>) {
            return instance;
        } else {
            return nullptr;
        }
    }

    // The caller's method is not looked up at run time; the line always shows this placeholder.
    static std::string MethodName(int depth = 2) {
        (void)depth;
        return "***";
    }

    // The name a console shows for a context: the object's name, or its owner's for a component.
    static std::string ContextName(const engine::Object* context);
};

}  // namespace brindlemoor::kit
