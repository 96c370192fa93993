#pragma once

// The root of the framework's classes: every object can tell its class at run time.

#include "platform/afx/CRuntimeClass.h"

class CObject {
public:
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // The most derived class of the object that declares its run-time class.
    virtual const CRuntimeClass* GetRuntimeClass() const;
    // Whether the object is of the class or of one derived from it.
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
};
