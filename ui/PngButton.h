#pragma once

#include "platform/afx/CButton.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Image.h"

// A push button whose whole face is one frame of a PNG strip: four frames of the strip's width
// stacked from the top (rest, under the pointer, pressed, and one never shown), the remainder
// rows below them never shown. The button sizes itself to one frame, shows the hand pointer and
// leaves clicking to the platform's button; its owner starts GDI+ for it before SetImage.
class CPngButton : public CButton {
    DECLARE_DYNAMIC(CPngButton)

public:
    CPngButton() = default;
    ~CPngButton() override;

    // Loads the "PNG" strip `id` of the current resource module, sizes the button to one frame
    // (where it stands) and raises it above its siblings, and makes its drawing surface.
    void SetImage(UINT id);

    ULONG_PTR m_gdiplusToken = 0;
    Gdiplus::Image* m_pStrip = nullptr;
    Gdiplus::Graphics* m_pGraphics = nullptr;
    BOOL m_bTracking = FALSE;
    BOOL m_bHover = FALSE;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nFrameHeight = 0;

protected:
    void PreSubclassWindow() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseHover(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    BOOL OnEraseBkgnd(CDC* dc) override;

    DECLARE_MESSAGE_MAP()

private:
    // The window device context the drawing surface draws on, given back with the surface.
    HDC m_hWindowDC = nullptr;
};

// Starts GDI+ for the button into its token, as its owner does before SetImage; a failed start
// is reported to the user and the owner's set-up goes on.
void StartButtonGdiplus(CPngButton& button);
