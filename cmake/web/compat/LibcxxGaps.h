// What the game uses of C++20 that libc++ 13 (Emscripten 3.1.6) lacks: std::bit_cast, a few range
// algorithms, the filter and reverse views and floating-point from_chars. The web build includes
// this header ahead of every file; a newer libc++ has them all, and then it adds nothing.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

// Opened as libc++ opens it (std::__1), so the names sit beside its own.
_LIBCPP_BEGIN_NAMESPACE_STD

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// Floating-point from_chars in its general format, through strtof / strtod on a copy that ends in a
// null character (the C library reads as from_chars does, but also skips spaces and takes a "+").
template <class Number, class Convert>
from_chars_result compat_from_chars(const char* first, const char* last, Number& value, Convert convert) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+') {
        return {first, errc::invalid_argument};
    }
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const Number parsed = convert(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, errc::result_out_of_range};
    }
    value = parsed;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return compat_from_chars(first, last, value, [](const char* text, char** end) { return strtof(text, end); });
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return compat_from_chars(first, last, value, [](const char* text, char** end) { return strtod(text, end); });
}

namespace ranges {

template <input_range Range, class Predicate>
constexpr bool all_of(Range&& range, Predicate predicate) {
    for (auto&& element : range) {
        if (!std::invoke(predicate, element)) {
            return false;
        }
    }
    return true;
}

template <input_range Range, class Predicate>
constexpr bool any_of(Range&& range, Predicate predicate) {
    for (auto&& element : range) {
        if (std::invoke(predicate, element)) {
            return true;
        }
    }
    return false;
}

template <input_range Range, class Predicate>
constexpr iterator_t<Range> find_if(Range&& range, Predicate predicate) {
    auto it = ranges::begin(range);
    for (; it != ranges::end(range); ++it) {
        if (std::invoke(predicate, *it)) {
            break;
        }
    }
    return it;
}

template <range Range>
constexpr range_difference_t<Range> distance(Range&& range) {
    range_difference_t<Range> count = 0;
    for (auto it = ranges::begin(range); it != ranges::end(range); ++it) {
        ++count;
    }
    return count;
}

// The elements of a range that satisfy a predicate, found as the view is walked. Holds the range
// itself when given a temporary.
template <class Range, class Predicate>
class compat_filter_view {
public:
    compat_filter_view(Range range, Predicate predicate)
        : range(std::forward<Range>(range)), predicate(std::move(predicate)) {}

    class iterator {
    public:
        using iterator_concept = forward_iterator_tag;
        using iterator_category = forward_iterator_tag;
        using value_type = range_value_t<remove_reference_t<Range>>;
        using difference_type = range_difference_t<remove_reference_t<Range>>;

        iterator() = default;
        iterator(const compat_filter_view* view, iterator_t<const remove_reference_t<Range>> at)
            : view(view), at(at) {
            Skip();
        }
        decltype(auto) operator*() const { return *at; }
        iterator& operator++() {
            ++at;
            Skip();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at == other.at; }

    private:
        void Skip() {
            while (at != ranges::end(view->range) && !std::invoke(view->predicate, *at)) {
                ++at;
            }
        }
        const compat_filter_view* view = nullptr;
        iterator_t<const remove_reference_t<Range>> at{};
    };

    iterator begin() const { return iterator(this, ranges::begin(range)); }
    iterator end() const { return iterator(this, ranges::end(range)); }

private:
    Range range;
    Predicate predicate;
};

// A bidirectional range walked from its end; holds the range itself when given a temporary.
template <class Range>
class compat_reverse_view {
public:
    explicit compat_reverse_view(Range range) : range(std::forward<Range>(range)) {}
    auto begin() const { return std::make_reverse_iterator(ranges::end(range)); }
    auto end() const { return std::make_reverse_iterator(ranges::begin(range)); }

private:
    Range range;
};

}  // namespace ranges

namespace views {

struct compat_filter_fn {
    template <class Range, class Predicate>
    auto operator()(Range&& range, Predicate predicate) const {
        return ranges::compat_filter_view<Range, Predicate>(std::forward<Range>(range), std::move(predicate));
    }
};
inline constexpr compat_filter_fn filter{};

struct compat_reverse_fn {
    template <class Range>
    auto operator()(Range&& range) const {
        return ranges::compat_reverse_view<Range>(std::forward<Range>(range));
    }
    template <class Range>
    friend auto operator|(Range&& range, const compat_reverse_fn& reverse) {
        return reverse(std::forward<Range>(range));
    }
};
inline constexpr compat_reverse_fn reverse{};

}  // namespace views

_LIBCPP_END_NAMESPACE_STD

#endif
