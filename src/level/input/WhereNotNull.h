#pragma once

#include <ranges>

namespace brindlemoor::level {

// The elements of a sequence that are not null (pointers, handles of live objects, optionals with a
// value), in order, looked at lazily as the result is walked.
template <std::ranges::viewable_range Source>
auto WhereNotNull(Source&& source) {
    return std::views::filter(std::forward<Source>(source),
                              [](const auto& element) { return static_cast<bool>(element); });
}

}  // namespace brindlemoor::level
