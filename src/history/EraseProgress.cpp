#include "EraseProgress.h"

namespace {

thread_local CEraseProgressScope* t_scope = nullptr;

} // namespace

CEraseProgressScope::CEraseProgressScope(EraseProgress progress)
    : m_progress(std::move(progress)), m_outer(t_scope) {
    t_scope = this;
}

CEraseProgressScope::~CEraseProgressScope() {
    t_scope = m_outer;
}

void CEraseProgressScope::Report(EraseStep step) {
    CEraseProgressScope* const scope = t_scope;
    const int index = static_cast<int>(step);
    // A step that comes again, or after a later one, is no news.
    if (!scope || index < scope->m_next)
        return;
    scope->m_next = index + 1;
    if (scope->m_progress)
        scope->m_progress(step);
}
