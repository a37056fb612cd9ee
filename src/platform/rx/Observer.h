#pragma once

#include <functional>
#include <string>

namespace brindlemoor::rx {

// What a subscriber hands to a stream: a handler of values and, optionally, of the end of the
// stream, and whom to name when a handler fails. Streams carry no errors: a subject catches what a
// handler throws, logs it under `context` and goes on with the other subscribers.
template <typename T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;  // may be empty
    std::string context;                // operators pass it on to their source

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
