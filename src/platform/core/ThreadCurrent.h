#pragma once

#include <algorithm>
#include <vector>

namespace brindlemoor::core {

// The object of one kind that is current on this thread, as the frame loop's task scheduler and
// tween manager are: the latest one made current whose Scoped has not ended. Scopes may end in any
// order (two test worlds destroyed in the order they were made), and one that ended is never
// current again.
template <class T>
class ThreadCurrent {
public:
    static T* Get() {
        const auto& stack = Stack();
        return stack.empty() ? nullptr : stack.back();
    }

    class Scoped {
    public:
        explicit Scoped(T& object) : made(&object) { Stack().push_back(made); }
        ~Scoped() {
            auto& stack = Stack();
            stack.erase(std::find(stack.rbegin(), stack.rend(), made).base() - 1);
        }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        T* made;
    };

private:
    static std::vector<T*>& Stack() {
        thread_local std::vector<T*> stack;
        return stack;
    }
};

}  // namespace brindlemoor::core
