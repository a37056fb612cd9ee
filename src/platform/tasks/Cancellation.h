#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace brindlemoor::tasks {

// The error a cancelled wait ends with. Code that catches it may clean up, but should let it go on
// so the task reports itself cancelled rather than failed.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled") {}
};

namespace detail {
struct CancellationState;
}

// The reading side of a cancellation source, passed to the work that can be cancelled. A
// default-constructed token is never cancelled. Tokens are cheap to copy and safe to read from any
// thread.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;  // throws OperationCanceled

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const detail::CancellationState> source);

    std::shared_ptr<const detail::CancellationState> state;
};

// Requests cancellation of everything that was given its token. Copies refer to the same source, so
// a copy kept by a worker sees the request. Cancel is safe from any thread; waits notice it at the
// next scheduler Tick.
class CancellationSource {
public:
    CancellationSource();

    // A source that is also cancelled as soon as any of `parents` is.
    static CancellationSource Linked(std::vector<CancellationToken> parents);

    void Cancel();
    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;
    CancellationToken Token() const;

private:
    std::shared_ptr<detail::CancellationState> state;
};

namespace detail {

struct CancellationState {
    std::atomic<bool> requested = false;
    std::vector<CancellationToken> parents;  // fixed at creation, so reading needs no lock

    bool IsRequested() const;
};

}  // namespace detail

}  // namespace brindlemoor::tasks
