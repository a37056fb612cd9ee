#pragma once

namespace brindlemoor::rx {

// The value of a stream that only says "it happened" (a click, a timer firing).
struct Unit {
    friend bool operator==(Unit, Unit) = default;
};

}  // namespace brindlemoor::rx
