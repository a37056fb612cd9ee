#include "platform/tasks/Cancellation.h"

#include <algorithm>

namespace brindlemoor::tasks {

bool detail::CancellationState::IsRequested() const {
    return requested.load(std::memory_order_acquire) ||
           std::any_of(parents.begin(), parents.end(),
                       [](const CancellationToken& parent) { return parent.IsCancellationRequested(); });
}

CancellationToken::CancellationToken(std::shared_ptr<const detail::CancellationState> source)
    : state(std::move(source)) {}

bool CancellationToken::IsCancellationRequested() const {
    return state && state->IsRequested();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceled();
    }
}

CancellationSource::CancellationSource() : state(std::make_shared<detail::CancellationState>()) {}

CancellationSource CancellationSource::Linked(std::vector<CancellationToken> parents) {
    CancellationSource source;
    source.state->parents = std::move(parents);
    return source;
}

void CancellationSource::Cancel() {
    state->requested.store(true, std::memory_order_release);
}

bool CancellationSource::IsCancellationRequested() const {
    return state->IsRequested();
}

void CancellationSource::ThrowIfCancellationRequested() const {
    Token().ThrowIfCancellationRequested();
}

CancellationToken CancellationSource::Token() const {
    return CancellationToken(state);
}

}  // namespace brindlemoor::tasks
