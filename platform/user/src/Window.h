#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/user/WinUser.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::user {

// What a window class keeps for each of its windows (a dialog's procedure and font, a button's
// pressed state). It belongs to the window and goes with it, so no table keyed by handles
// outlives a window.
class WindowExtra {
public:
    virtual ~WindowExtra() = default;
};

// How a layered window shows: a picture given with per-pixel alpha, or its painted surface with a
// colour key and a constant alpha.
struct Layering {
    CairoSurface picture; // from UpdateLayeredWindow
    BYTE pictureAlpha = 255;
    bool colourKeyed = false;
    COLORREF colourKey = 0;
    bool constantAlpha = false;
    BYTE alpha = 255;
};

// One window of the model. Its handle names it only while it lives: a destroyed window's handle
// is refused from then on, and never names a later window (see WindowTable).
class Window {
public:
    Window(HWND handle, WNDPROC procedure, UINT classStyle, void* classBrush,
           std::u16string className);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() const { return m_handle; }
    // False from the moment the window is destroyed; the object itself stays readable until the
    // outermost message in progress has returned.
    bool alive() const { return m_alive; }
    bool isChild() const { return (style & WS_CHILD) != 0 && m_parent; }

    Window* parent() const { return m_parent; }
    Window* owner() const { return m_owner; }
    // Children, topmost first.
    std::vector<Window*>& children() { return m_children; }
    const std::vector<Window*>& children() const { return m_children; }

    WNDPROC proc;
    const UINT classStyle;
    void* const classBrush;
    const std::u16string className;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{0, 0, 0, 0}; // in the parent's client coordinates, or the screen's
    std::u16string text;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    LONG_PTR dialogResult = 0;
    bool iconic = false;
    bool destroying = false;
    HICON icons[2] = {nullptr, nullptr};
    // The child that last had the focus, given it back when the window is activated again.
    HWND lastFocus = nullptr;
    // The owned window that was active last (top-level windows).
    HWND lastActivePopup = nullptr;
    std::unique_ptr<WindowExtra> extra;

    // What the backend was last told of a top-level window's show state.
    enum class Presence { Hidden, Shown, Minimised };
    Presence presence = Presence::Hidden;

    // Painting. A top-level window holds the surface its whole tree paints into; the damaged
    // rectangle (in its coordinates) is what waits to be painted.
    cairo_surface_t* surface();
    const std::optional<RECT>& damage() const { return m_damage; }
    void damage(const RECT& area);
    void damageAll();
    void clearDamage() { m_damage.reset(); }

    // Layered windows.
    const Layering& layering() const { return m_layering; }
    void setPicture(CairoSurface picture, BYTE alpha);
    void setLayeredAttributes(bool colourKeyed, COLORREF key, bool constantAlpha, BYTE alpha);

    // The window as it shows (layering applied, premultiplied), brought up to date over its
    // changed area; and the serial raised each time that picture changes.
    cairo_surface_t* shownSurface();
    std::uint64_t pictureSerial() const { return m_pictureSerial; }
    // The picture changed over the area (top-level coordinates): it is shown anew there.
    void pictureChanged(const RECT& area);

private:
    friend class WindowTable;
    friend class ZOrder;

    void reshow(const RECT& area);

    HWND m_handle;
    bool m_alive = true;
    Window* m_parent = nullptr; // children only
    Window* m_owner = nullptr;  // top-level windows only
    std::vector<Window*> m_children;

    CairoSurface m_surface;
    std::optional<RECT> m_damage;
    Layering m_layering;
    CairoSurface m_shown;
    std::optional<RECT> m_stale; // the part of m_shown that no longer matches
    std::uint64_t m_pictureSerial = 0;
};

} // namespace platform::user
