/*
 * Sends every control-colour message to a window taken over by a CWnd, and checks that each one
 * reaches the OnCtlColor override with the device context, the control's handle and the matching
 * CTLCOLOR kind. It also checks that the brush the override returns comes back as the message's
 * result.
 */
#include "platform/afx/CBrush.h"
#include "platform/afx/CDC.h"
#include "platform/user/Messages.h"
#include "platform/user/Windows.h"
#include "tests/platform/afx/PlainWindow.h"

#include <gtest/gtest.h>
#include <vector>

using testing_support::createPlainWindow;

namespace {

// One recorded OnCtlColor call, kept as raw handles; the defaulted equality lets a whole vector of
// them be compared in one expectation.
struct ColourRequest {
    HDC dc;
    HWND control;
    UINT kind;
    bool operator==(const ColourRequest&) const = default;
};

class CColouringWnd : public CWnd {
public:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override {
        // A null wrapper is recorded as a null handle, so a missing context or control shows up as
        // a mismatch in the comparison below.
        requests.push_back({dc ? dc->m_hDC : nullptr, control ? control->m_hWnd : nullptr, kind});
        return m_brush;
    }
    CBrush m_brush{RGB(20, 40, 60)};
    std::vector<ColourRequest> requests;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouringWnd, CWnd)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

} // namespace

TEST(ControlColour, EveryKindOfRequestReachesOnCtlColorWithItsKind) {
    HWND parent = createPlainWindow({0, 0, 200, 100});
    HWND control = createPlainWindow({10, 10, 50, 30}, WS_CHILD, parent);
    HDC dc = CreateCompatibleDC(nullptr);
    CColouringWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(parent));
    const struct {
        UINT message;
        UINT kind;
    } cases[] = {
        {WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX},   {WM_CTLCOLOREDIT, CTLCOLOR_EDIT},
        {WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX}, {WM_CTLCOLORBTN, CTLCOLOR_BTN},
        {WM_CTLCOLORDLG, CTLCOLOR_DLG},         {WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR},
        {WM_CTLCOLORSTATIC, CTLCOLOR_STATIC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
        // Cleared for each case so the expectation below sees exactly the one request this message
        // made.
        wnd.requests.clear();
        const LRESULT brush = SendMessageW(parent, c.message, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(control));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), wnd.m_brush.m_hObject);
        EXPECT_EQ(wnd.requests, (std::vector<ColourRequest>{{dc, control, c.kind}}));
    }
    wnd.DestroyWindow();
    DeleteDC(dc);
}
