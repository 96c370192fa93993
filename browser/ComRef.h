#pragma once

// A counted reference to a component object, given back when the holder goes. `out()` is where
// a call that hands out a counted reference puts it.
template <typename Interface> struct ComRef {
    ComRef() = default;
    // Takes a reference of its own to the object.
    explicit ComRef(Interface* object) : p(object) {
        if (p)
            p->AddRef();
    }
    ~ComRef() {
        if (p)
            p->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    void** out() { return reinterpret_cast<void**>(&p); }

    Interface* p = nullptr;
};
