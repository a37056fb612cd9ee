#pragma once

#include <functional>

namespace brindlemoor::rx {

// What a subscriber hands to a stream: a handler of values and, optionally, of the end of the
// stream. Streams carry no errors: an exception thrown by a handler propagates to whoever sent
// the value, as from any function call.
template <typename T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;  // may be empty

    void OnNext(const T& value) const {
        if (onNext) {
            onNext(value);
        }
    }
    void OnCompleted() const {
        if (onCompleted) {
            onCompleted();
        }
    }
};

}  // namespace brindlemoor::rx
