#include "ui/PngButton.h"

#include "ui/LoadPngImage.h"

#include "platform/afx/CDC.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdiplus/Startup.h"
#include "platform/user/Input.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Painting.h"

#include <new>

IMPLEMENT_DYNAMIC(CPngButton, CButton)

BEGIN_MESSAGE_MAP(CPngButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSEHOVER()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr int kFrames = 4;
constexpr int kRestFrame = 0;
constexpr int kHoverFrame = 1;
constexpr int kPressedFrame = 2;
} // namespace

CPngButton::~CPngButton() {
    delete m_pStrip;
    m_pStrip = nullptr;
    if (m_pGraphics) {
        delete m_pGraphics;
        m_pGraphics = nullptr;
    }
    // The window device context was kept for the surface; it is given back with it.
    if (m_hWindowDC) {
        ::ReleaseDC(m_hWnd, m_hWindowDC);
        m_hWindowDC = nullptr;
    }
}

void CPngButton::PreSubclassWindow() {
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

// A double click acts as a second press, so each of its two clicks reaches the owner.
LRESULT CPngButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    return CButton::DefWindowProc(message, wParam, lParam);
}

void CPngButton::SetImage(UINT id) {
    // A second image replaces the first, and its surface and context are given back.
    delete m_pStrip;
    delete m_pGraphics;
    m_pGraphics = nullptr;
    if (m_hWindowDC)
        ::ReleaseDC(m_hWnd, m_hWindowDC);
    m_pStrip = LoadPngImage(AfxGetResourceHandle(), id);
    m_nWidth = m_pStrip ? static_cast<int>(m_pStrip->GetWidth()) : 0;
    m_nHeight = m_pStrip ? static_cast<int>(m_pStrip->GetHeight()) : 0;
    m_nFrameHeight = m_nHeight / kFrames;
    if (m_nWidth == 0 || m_nFrameHeight == 0) {
        // A strip that is missing or does not decode (or has no whole frame) leaves a button
        // that draws nothing but keeps its size, so it can still be clicked.
        delete m_pStrip;
        m_pStrip = nullptr;
    }
    // No SWP_NOZORDER: the button also goes to the top of its siblings.
    SetWindowPos(nullptr, 0, 0, m_nWidth, m_nFrameHeight,
                 SWP_NOMOVE | (m_pStrip ? 0u : static_cast<UINT>(SWP_NOSIZE)));
    m_hWindowDC = ::GetWindowDC(m_hWnd);
    m_pGraphics = new (std::nothrow) Gdiplus::Graphics(m_hWindowDC);
}

void CPngButton::DrawItem(DRAWITEMSTRUCT* item) {
    if (!m_pGraphics || !m_pStrip || !item)
        return;
    const int frame = (item->itemState & ODS_SELECTED) ? kPressedFrame
                      : m_bHover                       ? kHoverFrame
                                                       : kRestFrame;
    // The frame at the window's top-left, blended by its alpha over what the window shows.
    m_pGraphics->DrawImage(m_pStrip, Gdiplus::Rect(0, 0, m_nWidth, m_nFrameHeight), 0,
                           frame * m_nFrameHeight, m_nWidth, m_nFrameHeight, Gdiplus::UnitPixel);
}

void CPngButton::OnMouseMove(UINT flags, CPoint point) {
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_bTracking = _TrackMouseEvent(&track);
    }
    CButton::OnMouseMove(flags, point);
}

void CPngButton::OnMouseHover(UINT, CPoint) {
    m_bHover = TRUE;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPngButton::OnMouseLeave() {
    m_bTracking = FALSE;
    m_bHover = FALSE;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPngButton::OnLButtonDown(UINT flags, CPoint point) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    CButton::OnLButtonDown(flags, point);
}

void CPngButton::OnLButtonUp(UINT flags, CPoint point) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    CButton::OnLButtonUp(flags, point);
}

BOOL CPngButton::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

BOOL CPngButton::OnEraseBkgnd(CDC*) {
    return TRUE; // the button never fills its background
}

void StartButtonGdiplus(CPngButton& button) {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&button.m_gdiplusToken, &input, nullptr) != Gdiplus::Ok)
        MessageBoxW(nullptr, u"Initialize GDI+ library failed", u"Error", MB_ICONERROR);
}
