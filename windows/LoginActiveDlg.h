#pragma once

#include "browser/LinkSink.h"
#include "browser/WebBrowser2.h"
#include "ui/ColorKeyLayer.h"
#include "ui/PngButton.h"

#include "platform/afx/CDialog.h"
#include "platform/afx/CString.h"

#include <map>
#include <string>

class CLoginDlg;

// The login overlay (template 132): a colour-keyed popup owned by the login window, lying exactly
// on the artwork. Its background is the key colour, so only its controls show: the browser with
// the login page on the artwork's panel and the minimise and close buttons. It keeps the login
// window on its rectangle when it is moved itself, and it is where the page's events and the
// login result arrive.
class CLoginActiveDlg : public CDialogEx {
    DECLARE_DYNAMIC(CLoginActiveDlg)

public:
    explicit CLoginActiveDlg(CLoginDlg* loginWindow = nullptr);
    ~CLoginActiveDlg() override;

    // The login page's AppLogin call: logs the payload, turns it into launch arguments and hands
    // over to the game launcher.
    virtual void OnAppLogin(CString payload);

    // Ends every link subscription and forgets the records.
    void UnadviseAllLinks();

    // Where the minimise and close buttons lie together, in the overlay's coordinates.
    static CRect ButtonsPlace();

    // The browser's events (control 1000) and the click of a subscribed link.
    void OnDocumentComplete(IDispatch* frame, VARIANT* url);
    void OnNavigateComplete2(IDispatch* frame, VARIANT* url);
    void OnBeforeNavigate2(IDispatch* frame, VARIANT* url, VARIANT* flags, VARIANT* targetFrame,
                           VARIANT* postData, VARIANT* headers, VARIANT_BOOL* cancel);
    void OnLinkClick(IDispatch* event);

    CColorKeyLayer m_colorKey;
    CLoginDlg* m_pLoginDlg; // not owned
    CString m_strLoginUrl;
    CWebBrowser2 m_browser;
    CPngButton m_btnMin;
    CPngButton m_btnClose;
    // The link subscriptions, one per distinct href, by ordinal order of the href.
    std::map<std::u16string, LinkSink> m_linkSinks;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Neither Enter nor Esc does anything in the overlay.
    void OnOK() override {}
    void OnCancel() override {}

    void OnMove(int x, int y) override;
    LRESULT OnNcHitTest(CPoint point) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind) override;
    void OnBnClickedBtnMin();
    void OnBnClickedBtnClose();

    DECLARE_MESSAGE_MAP()
    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
    DECLARE_EVENTSINK_MAP()
};
