#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace brindlemoor::tween {

// What a tween is known by, so that all tweens of one thing can be killed together: a name, the
// address of the thing, or an engine instance number. Default-constructed = no identifier, which
// matches nothing.
class TweenId {
public:
    TweenId() = default;
    TweenId(std::string name) : value(std::move(name)) {}
    TweenId(const char* name) : value(std::string(name)) {}
    TweenId(const void* address) : value(address) {}
    TweenId(std::int64_t number) : value(number) {}
    TweenId(int number) : value(std::int64_t{number}) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value); }

    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    std::variant<std::monostate, std::string, const void*, std::int64_t> value;
};

}  // namespace brindlemoor::tween
