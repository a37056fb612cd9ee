#pragma once

#include <functional>
#include <memory>

#include "data/saver/SaveResult.h"
#include "platform/rx/Subscription.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::data {

class ISavable {
public:
    virtual ~ISavable() = default;
    virtual tasks::Task<SaveResult> Save(std::function<void()> onComplete) = 0;
};

template <class T>
class ILoadable {
public:
    virtual ~ILoadable() = default;
    virtual std::shared_ptr<T> Load() = 0;
};

// Told when a saver component has loaded its record.
template <class T>
class ISaverOnLoadedListener {
public:
    virtual ~ISaverOnLoadedListener() = default;
    virtual void OnLoaded(const std::shared_ptr<T>& data) = 0;
};

// Changes a saver component's record and reports each change to the listeners registered with it,
// until the listener disposes the subscription it was given. The subscription must stay safe to
// dispose after the modifier is gone (a subscription to an rx::Subject is): the two are components
// of one object and either may be destroyed first.
template <class T>
class ISaverDataModifier {
public:
    virtual ~ISaverDataModifier() = default;
    [[nodiscard]] virtual rx::Subscription RegisterDataModifiedListener(
        std::function<void(const std::shared_ptr<T>&)> onModified) = 0;
};

}  // namespace brindlemoor::data
