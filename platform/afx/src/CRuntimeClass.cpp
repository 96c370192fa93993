/*
 * Creates objects through a stored factory and tests derivation by walking the base-class chain.
 */
#include "platform/afx/CRuntimeClass.h"

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* baseClass) const {
    if (!baseClass)
        return FALSE;
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == baseClass)
            return TRUE;
    return FALSE;
}
