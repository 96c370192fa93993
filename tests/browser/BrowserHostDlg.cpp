/*
 * Routes the hosted control's events to a test's two hooks. The event sink map binds events 250,
 * 252 and 259 of control 1000 to handlers that all pass through report, which tells the top page
 * from a frame. Link clicks come through the dialog's own IDispatch, via the dispatch map entry
 * -600 and the interface map entry for DIID_HTMLElementEvents2.
 */
#include "tests/browser/BrowserHostDlg.h"

#include "platform/afx/ControlContainer.h"

BEGIN_EVENTSINK_MAP(CBrowserHostDlg, CDialogEx)
ON_EVENT(CBrowserHostDlg, 1000, 250, OnBeforeNavigate2,
         VTS_DISPATCH VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PBOOL)
ON_EVENT(CBrowserHostDlg, 1000, 252, OnNavigateComplete2, VTS_DISPATCH VTS_PVARIANT)
ON_EVENT(CBrowserHostDlg, 1000, 259, OnDocumentComplete, VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

BEGIN_DISPATCH_MAP(CBrowserHostDlg, CDialogEx)
DISP_FUNCTION_ID(CBrowserHostDlg, "HTMLELEMENTEVENTS2_ONCLICK", -600, OnLinkClick, VT_EMPTY,
                 VTS_DISPATCH)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CBrowserHostDlg, CDialogEx)
INTERFACE_PART(CBrowserHostDlg, DIID_HTMLElementEvents2, Dispatch)
END_INTERFACE_MAP()

void CBrowserHostDlg::DoDataExchange(CDataExchange* exchange) {
    // Binding m_browser to control 1000 gives it the m_pCtrlSite that report reads.
    DDX_Control(exchange, 1000, m_browser);
}

BOOL CBrowserHostDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // Turns on the dialog's IDispatch, which link subscriptions are given.
    EnableAutomation();
    return TRUE;
}

// The cancel flag is left alone, so the navigation always proceeds.
void CBrowserHostDlg::OnBeforeNavigate2(IDispatch* frame, VARIANT* url, VARIANT*, VARIANT*,
                                        VARIANT*, VARIANT*, VARIANT_BOOL*) {
    report(250, frame, url);
}

void CBrowserHostDlg::OnNavigateComplete2(IDispatch* frame, VARIANT* url) {
    report(252, frame, url);
}

void CBrowserHostDlg::OnDocumentComplete(IDispatch* frame, VARIANT* url) {
    report(259, frame, url);
}

void CBrowserHostDlg::OnLinkClick(IDispatch*) {
    OnLinkClicked();
}

// The top page's events carry the control itself as their frame.
void CBrowserHostDlg::report(DISPID event, IDispatch* frame, VARIANT* url) {
    // The control's IDispatch for the top page is the object it queries here, so the pointers
    // match; each frame gets its own object, so the test is false. The query's reference is
    // released after the comparison.
    void* control = nullptr;
    m_browser.m_pCtrlSite->m_pObject->QueryInterface(IID_IDispatch, &control);
    OnBrowserEvent(event, frame == control, url && url->vt == VT_BSTR ? url->bstrVal : u"");
    static_cast<IUnknown*>(control)->Release();
}
