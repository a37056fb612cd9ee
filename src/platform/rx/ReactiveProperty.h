#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::rx {

// A value that tells its subscribers when it changes. Subscribing calls the handler with the
// current value at once, then with every later change (Skip(1) leaves only the changes).
// Setting the value it already holds emits nothing. Changes sent from a handler follow the
// rules of Subject. A `const ReactiveProperty&` is the read-only view: it offers Value() and
// AsObservable() but not SetValue. Destroying the property ends its stream, like a subject's.
// Not thread-safe, like Subject.
template <std::equality_comparable T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : state(std::make_shared<State>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return state->value; }

    void SetValue(T value) {
        if (value == state->value) {
            return;
        }
        state->value = std::move(value);
        const T sent = state->value;  // a handler may change the value while this one is sent
        state->changes.OnNext(sent);
    }

    Observable<T> AsObservable() const {
        return Observable<T>([weak = std::weak_ptr<State>(state)](Observer<T> observer) {
            auto alive = weak.lock();
            if (!alive) {
                observer.OnCompleted();  // the property is gone: no value will come
                return Subscription();
            }
            observer.OnNext(alive->value);
            return alive->changes.AsObservable().Subscribe(std::move(observer));
        });
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onNext) const {
        return AsObservable().Subscribe(std::move(onNext));
    }

private:
    struct State {
        State() = default;
        explicit State(T initial) : value(std::move(initial)) {}
        T value{};
        Subject<T> changes;
    };

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace brindlemoor::rx
