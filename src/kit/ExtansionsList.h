#pragma once

#include <cassert>
#include <vector>

#include "platform/services/Platform.h"

namespace brindlemoor::kit {

struct ExtansionsList {
    // An element drawn uniformly with the engine's random generator. The list must not be empty.
    template <class T>
    static const T& Random(const std::vector<T>& list) {
        assert(!list.empty() && "ExtansionsList::Random needs a non-empty list");
        return list[services::Platform::Random().Range(0, static_cast<int>(list.size()))];
    }

    // The first element, or the type's empty value (none, 0) for an empty list.
    template <class T>
    static T First(const std::vector<T>& list) {
        return list.empty() ? T{} : list.front();
    }
};

}  // namespace brindlemoor::kit
