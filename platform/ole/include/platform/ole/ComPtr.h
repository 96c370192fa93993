#pragma once

// Owned automation values, so that nothing in the platform gives one back by hand: a counted
// reference to a component object (in the manner of WRL's ComPtr), an automation value and an
// automation text, each released once when its holder goes.

#include "platform/ole/Bstr.h"
#include "platform/ole/Unknown.h"
#include "platform/ole/Variant.h"

#include <cstddef>
#include <utility>

namespace platform::ole {

template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a reference of its own to the object.
    explicit ComPtr(T* object) : m_p(object) {
        if (m_p)
            m_p->AddRef();
    }
    // Takes over a counted reference that was handed out (no reference of its own is taken).
    static ComPtr attach(T* counted) {
        ComPtr holder;
        holder.m_p = counted;
        return holder;
    }
    ComPtr(const ComPtr& other) : ComPtr(other.m_p) {}
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // Where a call puts the counted reference it hands out; what was held is let go first.
    T** put() {
        reset();
        return &m_p;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    // Hands the counted reference on; the holder is empty afterwards.
    T* detach() { return std::exchange(m_p, nullptr); }
    void reset() {
        if (T* held = std::exchange(m_p, nullptr))
            held->Release();
    }

    // The object's other interface: empty when it has none.
    template <typename U> ComPtr<U> as(REFIID iid) const {
        ComPtr<U> other;
        if (m_p && FAILED(m_p->QueryInterface(iid, other.putVoid())))
            other.reset();
        return other;
    }

private:
    T* m_p = nullptr;
};

// An automation value, empty at first, cleared when it goes.
class Variant {
public:
    Variant() { VariantInit(&m_value); }
    ~Variant() { VariantClear(&m_value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    VARIANT* get() { return &m_value; }
    const VARIANT* get() const { return &m_value; }
    VARIANT* operator->() { return &m_value; }
    const VARIANT* operator->() const { return &m_value; }
    // Where a call puts a value it hands out; what was held is cleared first.
    VARIANT* put() {
        VariantClear(&m_value);
        return &m_value;
    }

private:
    VARIANT m_value;
};

// An automation text, freed when it goes.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const OLECHAR* text) : m_text(SysAllocString(text)) {}
    ~Bstr() { SysFreeString(m_text); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}

    BSTR get() const { return m_text; }
    // Hands the text on; the holder is empty afterwards.
    BSTR detach() { return std::exchange(m_text, nullptr); }

private:
    BSTR m_text = nullptr;
};

} // namespace platform::ole
