#pragma once

#include <functional>
#include <memory>

#include "platform/tasks/Task.h"

namespace brindlemoor::data {

class ISavable {
public:
    virtual ~ISavable() = default;
    virtual tasks::Task<> Save(std::function<void()> onComplete) = 0;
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

// Changes a saver component's record and reports each change to the listener it was given.
template <class T>
class ISaverDataModifier {
public:
    virtual ~ISaverDataModifier() = default;
    virtual void RegisterDataModifiedListener(std::function<void(const std::shared_ptr<T>&)> onModified) = 0;
};

}  // namespace brindlemoor::data
