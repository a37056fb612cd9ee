#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Observer.h"
#include "platform/rx/Subscription.h"

namespace brindlemoor::rx {

namespace detail {

// WhereNotNull lets through the values that test true (pointers, handles, optionals);
// an optional's stream becomes a stream of what it holds.
template <typename T>
struct NotNull {
    using Value = T;
    static const T& Get(const T& value) { return value; }
};
template <typename T>
struct NotNull<std::optional<T>> {
    using Value = T;
    static const T& Get(const std::optional<T>& value) { return *value; }
};

}  // namespace detail

// A stream of values of T that can be subscribed to: a small value (one shared pointer) that is
// cheap to copy. Operators return new observables and subscribe to their source only when
// they are subscribed to themselves. Each subscription gets its own operator state (its own
// Skip count, its own First). A default-made observable never sends anything.
template <typename T>
class Observable {
public:
    using SubscribeFunction = std::function<Subscription(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe)
        : subscribeFunction(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

    // A stream that ends at once, without values.
    static Observable Empty() {
        return Observable([](Observer<T> observer) {
            observer.OnCompleted();
            return Subscription();
        });
    }

    [[nodiscard]] Subscription Subscribe(Observer<T> observer) const {
        return subscribeFunction ? (*subscribeFunction)(std::move(observer)) : Subscription();
    }
    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onNext,
                                         std::function<void()> onCompleted = {},
                                         std::string context = {}) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted), std::move(context)});
    }

    // The values for which `predicate` holds.
    template <typename Predicate>
    Observable Where(Predicate predicate) const;

    // Each value mapped through `selector`.
    template <typename Selector>
    Observable<std::decay_t<std::invoke_result_t<Selector&, const T&>>> Select(Selector selector) const;

    // The first value, then the end; the source is released right after that value. A source
    // that ends without values ends this stream without values.
    Observable First() const;

    // All values but the first `count`. Skip(1) on a reactive property: only the changes.
    Observable Skip(std::size_t count) const;

    // Each value, and the end, delivered `frames` frames later at the scheduler's tick.
    // Disposing drops the values still on their way.
    Observable DelayFrame(int frames, FrameScheduler& scheduler) const;

    // The values that test true; an optional's stream becomes a stream of what it holds.
    auto WhereNotNull() const;

private:
    std::shared_ptr<const SubscribeFunction> subscribeFunction;
};

template <typename T>
template <typename Predicate>
Observable<T> Observable<T>::Where(Predicate predicate) const {
    static_assert(std::predicate<Predicate&, const T&>, "Where needs a test of a value that returns bool");
    return Observable([source = *this, predicate](Observer<T> observer) {
        auto downstream = std::make_shared<Observer<T>>(std::move(observer));
        return source.Subscribe(
            [downstream, predicate](const T& value) mutable {
                if (predicate(value)) {
                    downstream->OnNext(value);
                }
            },
            [downstream] { downstream->OnCompleted(); }, downstream->context);
    });
}

template <typename T>
template <typename Selector>
Observable<std::decay_t<std::invoke_result_t<Selector&, const T&>>> Observable<T>::Select(
    Selector selector) const {
    using U = std::decay_t<std::invoke_result_t<Selector&, const T&>>;
    return Observable<U>([source = *this, selector](Observer<U> observer) {
        auto downstream = std::make_shared<Observer<U>>(std::move(observer));
        return source.Subscribe(
            [downstream, selector](const T& value) mutable { downstream->OnNext(selector(value)); },
            [downstream] { downstream->OnCompleted(); }, downstream->context);
    });
}

template <typename T>
Observable<T> Observable<T>::First() const {
    struct State {
        Observer<T> downstream;
        Subscription upstream;
        bool done = false;
    };
    return Observable([source = *this](Observer<T> observer) {
        auto state = std::make_shared<State>(State{std::move(observer), {}, false});
        std::weak_ptr<State> weak = state;
        state->upstream = source.Subscribe(
            [weak](const T& value) {
                auto alive = weak.lock();  // keeps the state while a handler disposes it
                if (alive && !alive->done) {
                    alive->done = true;
                    alive->upstream.Dispose();
                    alive->downstream.OnNext(value);
                    alive->downstream.OnCompleted();
                }
            },
            [weak] {
                auto alive = weak.lock();
                if (alive && !alive->done) {
                    alive->done = true;
                    alive->downstream.OnCompleted();
                }
            },
            state->downstream.context);
        if (state->done) {
            state->upstream.Dispose();  // the source sent its value while being subscribed to
        }
        return Subscription([state] { state->upstream.Dispose(); });
    });
}

template <typename T>
Observable<T> Observable<T>::Skip(std::size_t count) const {
    return Observable([source = *this, count](Observer<T> observer) {
        auto downstream = std::make_shared<Observer<T>>(std::move(observer));
        return source.Subscribe(
            [downstream, remaining = count](const T& value) mutable {
                if (remaining > 0) {
                    --remaining;
                    return;
                }
                downstream->OnNext(value);
            },
            [downstream] { downstream->OnCompleted(); }, downstream->context);
    });
}

template <typename T>
Observable<T> Observable<T>::DelayFrame(int frames, FrameScheduler& scheduler) const {
    if (frames < 0) {
        throw std::invalid_argument("DelayFrame needs a frame count of 0 or more");
    }
    // The returned subscription owns the state; values on their way hold it weakly, so they
    // are dropped once it is disposed.
    struct State {
        Observer<T> downstream;
        Subscription upstream;
    };
    return Observable([source = *this, frames, &scheduler](Observer<T> observer) {
        auto state = std::make_shared<State>();
        state->downstream = std::move(observer);
        std::weak_ptr<State> weak = state;
        state->upstream = source.Subscribe(
            [weak, frames, &scheduler](const T& value) {
                scheduler.Post(frames, [weak, value] {
                    if (auto alive = weak.lock()) {
                        alive->downstream.OnNext(value);
                    }
                });
            },
            [weak, frames, &scheduler] {
                scheduler.Post(frames, [weak] {
                    if (auto alive = weak.lock()) {
                        alive->downstream.OnCompleted();
                    }
                });
            },
            state->downstream.context);
        return Subscription([state] { state->upstream.Dispose(); });
    });
}

template <typename T>
auto Observable<T>::WhereNotNull() const {
    static_assert(std::is_constructible_v<bool, const T&>,
                  "WhereNotNull needs values that test true or false");
    using Access = detail::NotNull<T>;
    using U = typename Access::Value;
    return Observable<U>([source = *this](Observer<U> observer) {
        auto downstream = std::make_shared<Observer<U>>(std::move(observer));
        return source.Subscribe(
            [downstream](const T& value) {
                if (static_cast<bool>(value)) {
                    downstream->OnNext(Access::Get(value));
                }
            },
            [downstream] { downstream->OnCompleted(); }, downstream->context);
    });
}

}  // namespace brindlemoor::rx
