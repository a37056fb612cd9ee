#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/rx/Observable.h"

namespace brindlemoor::rx {

// The values of all sources as they come; it ends when every source has ended.
template <typename T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    struct State {
        Observer<T> downstream;
        std::vector<Subscription> upstreams;
        std::size_t running = 0;
    };
    return Observable<T>([sources = std::move(sources)](Observer<T> observer) {
        auto state = std::make_shared<State>();
        state->downstream = std::move(observer);
        state->running = sources.size();
        std::weak_ptr<State> weak = state;
        for (const auto& source : sources) {
            state->upstreams.push_back(source.Subscribe(
                [weak](const T& value) {
                    if (auto alive = weak.lock()) {
                        alive->downstream.OnNext(value);
                    }
                },
                [weak] {
                    auto alive = weak.lock();
                    if (alive && --alive->running == 0) {
                        alive->downstream.OnCompleted();
                    }
                },
                state->downstream.context));
        }
        if (sources.empty()) {
            state->downstream.OnCompleted();
        }
        return Subscription([state] { state->upstreams.clear(); });
    });
}

template <typename T, typename... More>
requires(std::same_as<More, Observable<T>>&&...) Observable<T> Merge(Observable<T> first, More... more) {
    return Merge(std::vector<Observable<T>>{std::move(first), std::move(more)...});
}

}  // namespace brindlemoor::rx
