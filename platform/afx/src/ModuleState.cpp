/*
 * Keeps a per-thread current module state that falls back to one program-wide state;
 * AFX_MAINTAIN_STATE2 sets it for a scope and restores the previous value, so scopes nest.
 */
#include "platform/afx/ModuleState.h"

namespace {

AFX_MODULE_STATE& programState() {
    static AFX_MODULE_STATE state{"tarnwick"};
    return state;
}

thread_local AFX_MODULE_STATE* g_current = nullptr;

} // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    return &programState();
}

AFX_MODULE_STATE* AfxGetModuleState() {
    return g_current ? g_current : &programState();
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_previous(g_current) {
    g_current = state;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
    g_current = m_previous;
}
