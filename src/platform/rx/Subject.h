#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Observer.h"
#include "platform/rx/Subscription.h"

namespace brindlemoor::rx {

// The publishing side of a stream. An owner keeps the subject private and hands out only
// AsObservable(), the subscribing side:
//
//     rx::Observable<int> OnLevelStarted() const { return onLevelStarted.AsObservable(); }
//     ...
//     rx::Subject<int> onLevelStarted;
//
// Emit order and changes during an emit:
// - Subscribers are called in the order they subscribed.
// - A subscriber receives the values sent after it subscribed: one added during an emit does
//   not receive the value being emitted.
// - A subscription disposed during an emit is not called afterwards, even if its turn in the
//   current emit has not come yet; disposing oneself from one's own handler is fine.
// - A value sent from inside a handler (of this subject) is queued and delivered once the
//   current value has reached every subscriber, so every subscriber sees the values in the
//   order they were sent. OnNext then returns before that value was delivered.
// - OnCompleted calls every subscriber's completion handler, then releases all subscribers;
//   later values are ignored and a later subscriber is told of the end at once.
// - A handler that throws is logged as an error under its subscriber's context, and the value
//   still reaches the subscribers after it.
// Destroying the subject ends the stream: its subscribers hear OnCompleted as if it had been
// sent (after the values still queued, when a handler destroys the subject during an emit), and
// subscribing afterwards through an observable taken earlier is told of the end at once. Their
// subscriptions may still be disposed (it does nothing). Not thread-safe: use one subject from one
// thread at a time (the main thread in the game).
template <typename T>
class Subject {
public:
    Subject() = default;
    // So that nobody waits for a value that can no longer come (a pop-up destroyed unclosed).
    ~Subject() { OnCompleted(); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { Send(Event{value, 0}); }
    void OnCompleted() { Send(Event{std::nullopt, 0}); }

    Observable<T> AsObservable() const {
        return Observable<T>([weak = std::weak_ptr<State>(state)](Observer<T> observer) {
            if (auto alive = weak.lock()) {
                return Subscribe(alive, std::move(observer));
            }
            observer.OnCompleted();  // the subject is gone, and its stream with it
            return Subscription();
        });
    }

    bool IsCompleted() const { return state->completed; }
    bool HasObservers() const;
    // The subscriptions that still listen (a soak's check that none is left behind).
    std::size_t ObserverCount() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Observer<T> observer;
        bool active = true;
    };
    struct Event {
        std::optional<T> value;  // none: the end of the stream
        std::uint64_t lastSubscriberId = 0;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;  // in order of id
        std::deque<Event> queue;
        std::uint64_t lastId = 0;
        bool emitting = false;
        bool completed = false;
    };

    static Subscription Subscribe(const std::shared_ptr<State>& state, Observer<T> observer);
    static void Unsubscribe(State& state, std::uint64_t id);
    void Send(Event event);
    static void Deliver(State& state, const Event& event);

    std::shared_ptr<State> state = std::make_shared<State>();
};

template <typename T>
bool Subject<T>::HasObservers() const {
    return std::any_of(state->entries.begin(), state->entries.end(),
                       [](const auto& entry) { return entry->active; });
}

template <typename T>
std::size_t Subject<T>::ObserverCount() const {
    return static_cast<std::size_t>(std::count_if(state->entries.begin(), state->entries.end(),
                                                  [](const auto& entry) { return entry->active; }));
}

template <typename T>
Subscription Subject<T>::Subscribe(const std::shared_ptr<State>& state, Observer<T> observer) {
    if (state->completed) {
        observer.OnCompleted();
        return Subscription();
    }
    const auto id = ++state->lastId;
    state->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(observer), true}));
    return Subscription([weak = std::weak_ptr<State>(state), id] {
        if (auto alive = weak.lock()) {
            Unsubscribe(*alive, id);
        }
    });
}

template <typename T>
void Subject<T>::Unsubscribe(State& state, std::uint64_t id) {
    auto& entries = state.entries;
    auto found = std::lower_bound(entries.begin(), entries.end(), id,
                                  [](const auto& entry, std::uint64_t value) { return entry->id < value; });
    if (found == entries.end() || (*found)->id != id) {
        return;
    }
    (*found)->active = false;
    if (!state.emitting) {
        // Released only after the list is settled: the subscriber's destructor may dispose.
        auto released = std::move(*found);
        entries.erase(found);
    }  // during an emit the entry is swept when the emit ends
}

template <typename T>
void Subject<T>::Send(Event event) {
    auto keepAlive = state;  // a handler may destroy this subject
    if (keepAlive->completed) {
        return;
    }
    keepAlive->completed = !event.value.has_value();
    event.lastSubscriberId = keepAlive->lastId;
    keepAlive->queue.push_back(std::move(event));
    if (keepAlive->emitting) {
        return;  // delivered by the emit already running
    }

    struct EmitScope {
        State& state;
        explicit EmitScope(State& s) : state(s) { state.emitting = true; }
        ~EmitScope() {
            state.emitting = false;
            state.queue.clear();  // empty unless logging a failed handler threw
            if (state.completed) {
                for (auto& entry : state.entries) {
                    entry->active = false;  // an end that was dropped still releases everyone
                }
            }
            // Released only after the list is settled: a subscriber's destructor may dispose.
            auto& entries = state.entries;
            auto firstInactive = std::stable_partition(entries.begin(), entries.end(),
                                                       [](const auto& entry) { return entry->active; });
            std::vector<std::shared_ptr<Entry>> released(std::make_move_iterator(firstInactive),
                                                         std::make_move_iterator(entries.end()));
            entries.erase(firstInactive, entries.end());
        }
    } scope(*keepAlive);

    while (!keepAlive->queue.empty()) {
        Event next = std::move(keepAlive->queue.front());
        keepAlive->queue.pop_front();
        Deliver(*keepAlive, next);
    }
}

template <typename T>
void Subject<T>::Deliver(State& state, const Event& event) {
    // By index, and each entry held, because handlers may subscribe (growing the list) or
    // dispose (marking entries) while we walk it.
    for (std::size_t i = 0; i < state.entries.size(); ++i) {
        auto entry = state.entries[i];
        if (entry->id > event.lastSubscriberId) {
            break;
        }
        if (!entry->active) {
            continue;
        }
        // One failing subscriber (a broken display) must not keep the value from the others.
        try {
            if (event.value) {
                entry->observer.OnNext(*event.value);
            } else {
                entry->observer.OnCompleted();
            }
        } catch (const std::exception& error) {
            log::Error(std::string("A subscriber failed: ") + error.what(), entry->observer.context);
        } catch (...) {
            log::Error("A subscriber failed with an error that is not a std::exception",
                       entry->observer.context);
        }
    }
    if (!event.value) {
        for (auto& entry : state.entries) {
            entry->active = false;  // released when the emit ends
        }
    }
}

}  // namespace brindlemoor::rx
