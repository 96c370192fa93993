#pragma once

#include "browser/WebBrowser2.h"

#include "platform/afx/CDialog.h"

#include <string>

// A test dialog hosting the browser control (control 1000 of its template) as the login overlay
// does: it takes the control's three events, and the click events of links through its own
// automation IDispatch (switched on when it initialises). A test derives from it and says what
// to do with them.
class CBrowserHostDlg : public CDialogEx {
public:
    explicit CBrowserHostDlg(UINT templateId) : CDialogEx(templateId) {}

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    void OnBeforeNavigate2(IDispatch* frame, VARIANT* url, VARIANT* flags, VARIANT* target,
                           VARIANT* postData, VARIANT* headers, VARIANT_BOOL* cancel);
    void OnNavigateComplete2(IDispatch* frame, VARIANT* url);
    void OnDocumentComplete(IDispatch* frame, VARIANT* url);
    void OnLinkClick(IDispatch* event);

    CWebBrowser2 m_browser;

protected:
    // An event of the control (250, 252 or 259), for the top page or a frame, with its URL.
    virtual void OnBrowserEvent(DISPID event, bool topFrame, const std::u16string& url) = 0;
    virtual void OnLinkClicked() = 0;

    DECLARE_EVENTSINK_MAP()
    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()

private:
    void report(DISPID event, IDispatch* frame, VARIANT* url);
};
