/*
 * Wraps device-context handles. An object either owns a context it created, which its destructor
 * deletes, or stands for a handle from elsewhere, kept per session in a map keyed by handle.
 * CPaintDC pairs BeginPaint in its constructor with EndPaint in its destructor.
 */
#include "platform/afx/CDC.h"

#include "platform/user/Icons.h"
#include "platform/user/Session.h"

#include <map>
#include <memory>

namespace {

// The thread's objects standing for device contexts no object owns.
struct TemporaryDCs {
    std::map<HDC, std::unique_ptr<CDC>> map;
};

std::map<HDC, std::unique_ptr<CDC>>& temporaries() {
    return platform::user::session().part<TemporaryDCs>().map;
}

} // namespace

CDC::~CDC() {
    if (m_owned && m_hDC)
        ::DeleteDC(m_hDC);
}

// The same handle always yields the same object, which belongs to the map, so callers must not
// delete it.
CDC* CDC::FromHandle(HDC dc) {
    if (!dc)
        return nullptr;
    // Contexts live only for a while: an entry for a handle used anew is brought up to date.
    auto& slot = temporaries()[dc];
    if (!slot)
        slot = std::make_unique<CDC>();
    slot->m_hDC = dc;
    return slot.get();
}

// A null dc asks for a context compatible with the screen; ownership is taken only when creation
// succeeds.
BOOL CDC::CreateCompatibleDC(CDC* dc) {
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_owned = m_hDC != nullptr;
    return m_owned ? TRUE : FALSE;
}

// Clears the handle and ownership, so the destructor will not delete the context again.
BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    const BOOL deleted = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_owned = false;
    return deleted;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, source ? source->m_hDC : nullptr, sx, sy, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, int sw, int sh,
                     DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, source ? source->m_hDC : nullptr, sx, sy, sw, sh, rop);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    return ::DrawIcon(m_hDC, x, y, icon);
}

// A null window passes a null handle to BeginPaint.
CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
    m_hDC = BeginPaint(m_hWnd, &m_ps);
}

// The handle is cleared before the CDC destructor runs, so it has nothing to delete.
CPaintDC::~CPaintDC() {
    EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}
