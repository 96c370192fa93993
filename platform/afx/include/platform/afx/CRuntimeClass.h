#pragma once

// What a class derived from CObject says about itself at run time: its name, its size, its base
// and, for a class that allows it, how to make an object of it from its description alone.
//
//   class CShape : public CObject { DECLARE_DYNAMIC(CShape) ... };       // in the header
//   IMPLEMENT_DYNAMIC(CShape, CObject)                                    // in its source
//   class CCircle : public CShape { DECLARE_DYNCREATE(CCircle) ... };
//   IMPLEMENT_DYNCREATE(CCircle, CShape)
//   CObject* made = RUNTIME_CLASS(CCircle)->CreateObject();

#include "platform/base/WinTypes.h"

class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    // Null for a class that cannot be made at run time.
    CObject* (*m_pfnCreateObject)();
    // Null for CObject, the root.
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class (the caller owns it), or null when the class has no creator.
    CObject* CreateObject() const;
    // Whether the class is the one given or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* baseClass) const;
};

#define RUNTIME_CLASS(className) (&className::class##className)

// The descriptions are constant data, fixed before any constructor of a static object runs.
#define DECLARE_DYNAMIC(className)                                                                 \
public:                                                                                            \
    static const CRuntimeClass class##className;                                                   \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(className)                                                               \
    DECLARE_DYNAMIC(className)                                                                     \
    static CObject* CreateObject();

#define TARNWICK_IMPLEMENT_RUNTIMECLASS(className, baseClassName, creator)                         \
    const CRuntimeClass className::class##className = {                                            \
        #className, static_cast<int>(sizeof(className)), creator, RUNTIME_CLASS(baseClassName)};   \
    const CRuntimeClass* className::GetRuntimeClass() const {                                      \
        return RUNTIME_CLASS(className);                                                           \
    }

#define IMPLEMENT_DYNAMIC(className, baseClassName)                                                \
    TARNWICK_IMPLEMENT_RUNTIMECLASS(className, baseClassName, nullptr)

#define IMPLEMENT_DYNCREATE(className, baseClassName)                                              \
    CObject* className::CreateObject() {                                                           \
        return new className;                                                                      \
    }                                                                                              \
    TARNWICK_IMPLEMENT_RUNTIMECLASS(className, baseClassName, &className::CreateObject)
