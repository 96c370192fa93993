#pragma once

// Owning handles for the C libraries the stand-in draws and presents with: a cairo surface,
// context or region, and a GObject reference. Each gives its reference back when it goes, so no
// code of the model or the backends destroys one by hand.

#include <cairo.h>
#include <glib-object.h>
#include <utility>

namespace platform {

template <typename T, void (*Release)(T*)> class CHandle {
public:
    CHandle() = default;
    // Takes over a reference the caller owns (a null one makes an empty handle).
    explicit CHandle(T* owned) : m_handle(owned) {}
    ~CHandle() { reset(); }
    CHandle(CHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    CHandle& operator=(CHandle&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.m_handle, nullptr));
        return *this;
    }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;

    T* get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void reset(T* owned = nullptr) {
        if (m_handle)
            Release(m_handle);
        m_handle = owned;
    }

private:
    T* m_handle = nullptr;
};

using CairoSurface = CHandle<cairo_surface_t, &cairo_surface_destroy>;
using CairoContext = CHandle<cairo_t, &cairo_destroy>;
using CairoRegion = CHandle<cairo_region_t, &cairo_region_destroy>;

// A reference to a GObject of type T (GtkWidget, GdkCursor, GdkPixbuf, ...).
template <typename T> class GObjectRef {
public:
    GObjectRef() = default;
    explicit GObjectRef(T* owned) : m_object(owned) {}
    ~GObjectRef() { reset(); }
    GObjectRef(GObjectRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    GObjectRef& operator=(GObjectRef&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.m_object, nullptr));
        return *this;
    }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;

    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset(T* owned = nullptr) {
        if (m_object)
            g_object_unref(m_object);
        m_object = owned;
    }

private:
    T* m_object = nullptr;
};

} // namespace platform
