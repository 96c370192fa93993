#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/user/WinUser.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
    bool isChild() const { return (m_style & WS_CHILD) != 0 && m_parent; }

    Window* parent() const { return m_parent; }
    Window* owner() const { return m_owner; }
    // Children, topmost first.
    std::vector<Window*>& children() { return m_children; }
    const std::vector<Window*>& children() const { return m_children; }

    const UINT classStyle;
    void* const classBrush;
    const std::u16string className;

    // The window's procedure and its attributes, as the window longs and styles name them.
    WNDPROC proc() const { return m_proc; }
    void setProc(WNDPROC procedure) { m_proc = procedure; }
    DWORD style() const { return m_style; }
    void setStyle(DWORD style) { m_style = style; }
    bool visible() const { return (m_style & WS_VISIBLE) != 0; }
    void setVisible(bool visible) { setBits(WS_VISIBLE, visible); }
    bool enabled() const { return (m_style & WS_DISABLED) == 0; }
    void setEnabled(bool enabled) { setBits(WS_DISABLED, !enabled); }
    DWORD exStyle() const { return m_exStyle; }
    void setExStyle(DWORD exStyle) { m_exStyle = exStyle; }
    // In the parent's client coordinates, or the screen's.
    const RECT& rect() const { return m_rect; }
    void setRect(const RECT& rect) { m_rect = rect; }
    const std::u16string& text() const { return m_text; }
    void setText(std::u16string text) { m_text = std::move(text); }
    LONG_PTR id() const { return m_id; }
    void setId(LONG_PTR id) { m_id = id; }
    LONG_PTR userData() const { return m_userData; }
    void setUserData(LONG_PTR data) { m_userData = data; }
    LONG_PTR dialogResult() const { return m_dialogResult; }
    void setDialogResult(LONG_PTR result) { m_dialogResult = result; }
    HICON icon(bool big) const { return m_icons[big ? 1 : 0]; }
    // Returns the icon it had.
    HICON setIcon(bool big, HICON icon) { return std::exchange(m_icons[big ? 1 : 0], icon); }

    bool iconic() const { return m_iconic; }
    void setIconic(bool iconic) {
        m_iconic = iconic;
        setBits(WS_MINIMIZE, iconic);
    }
    // Set once DestroyWindow began on it: a second DestroyWindow is refused.
    bool destroying() const { return m_destroying; }
    void beginDestroying() { m_destroying = true; }

    // The child that last had the focus, given it back when the window is activated again.
    HWND lastFocus() const { return m_lastFocus; }
    void setLastFocus(HWND window) { m_lastFocus = window; }
    // The owned window that was active last (top-level windows).
    HWND lastActivePopup() const { return m_lastActivePopup; }
    void setLastActivePopup(HWND window) { m_lastActivePopup = window; }

    WindowExtra* extra() const { return m_extra.get(); }
    void setExtra(std::unique_ptr<WindowExtra> extra) { m_extra = std::move(extra); }

    // What the backend was last told of a top-level window's show state.
    enum class Presence { Hidden, Shown, Minimised };
    Presence presence() const { return m_presence; }
    void setPresence(Presence presence) { m_presence = presence; }

    // Painting. A top-level window holds the surface its whole tree paints into; the damaged
    // rectangle (in its coordinates) is what waits to be painted.
    cairo_surface_t* surface();
    const std::optional<RECT>& damage() const { return m_damage; }
    void damage(const RECT& area);
    void damageAll();
    void clearDamage() { m_damage.reset(); }

    // Layered windows.
    const Layering& layering() const { return m_layering; }
    // Shown by the picture UpdateLayeredWindow gave it: the window is not painted (its surface is
    // let go), except while minimised.
    bool showsPicture() const {
        return (m_exStyle & WS_EX_LAYERED) && m_layering.picture && !m_iconic;
    }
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
    // A colour-keyed window at full opacity shows its surface itself, keyed out in place.
    bool keyedInPlace() const;
    void keyOut(const RECT& area);
    void setBits(DWORD bits, bool on) { m_style = on ? (m_style | bits) : (m_style & ~bits); }

    HWND m_handle;
    bool m_alive = true;
    WNDPROC m_proc;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    RECT m_rect{0, 0, 0, 0};
    std::u16string m_text;
    LONG_PTR m_id = 0;
    LONG_PTR m_userData = 0;
    LONG_PTR m_dialogResult = 0;
    HICON m_icons[2] = {nullptr, nullptr};
    bool m_iconic = false;
    bool m_destroying = false;
    HWND m_lastFocus = nullptr;
    HWND m_lastActivePopup = nullptr;
    std::unique_ptr<WindowExtra> m_extra;
    Presence m_presence = Presence::Hidden;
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
