#pragma once

// The count of references of the platform's own component objects, kept in one place: a class
// derives from RefCounted<its interfaces...>, answers QueryInterface itself, and is deleted when
// its last reference is given back. The objects live on the user-interface thread only, so the
// count is a plain one.

#include "platform/ole/Unknown.h"

namespace platform::ole {

template <typename... Interfaces> class RefCounted : public Interfaces... {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override {
        const ULONG left = --m_count;
        if (left == 0)
            delete this;
        else
            referenceGone(left);
        return left;
    }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;
    // A reference was given back and others remain.
    virtual void referenceGone(ULONG /*left*/) {}

private:
    ULONG m_count = 0;
};

} // namespace platform::ole
