// The overlay's handlers of the browser's page events: the browser is revealed by the first
// completed navigation, the partner's callback page hands the login over, and every loaded page's
// links are subscribed to once per distinct address.

#include "browser/ComRef.h"
#include "browser/LinkSink.h"
#include "launch/LaunchArgs.h"
#include "launch/LauncherFetch.h"
#include "windows/LoginActiveDlg.h"

#include "platform/afx/Connection.h"
#include "platform/afx/ControlContainer.h"
#include "platform/ole/Bstr.h"
#include "platform/user/Windows.h"
#include "platform/webbrowser/Html.h"

#include <map>
#include <string>
#include <utility>

BEGIN_EVENTSINK_MAP(CLoginActiveDlg, CDialogEx)
ON_EVENT(CLoginActiveDlg, 1000, 259, OnDocumentComplete, VTS_DISPATCH VTS_PVARIANT)
ON_EVENT(CLoginActiveDlg, 1000, 252, OnNavigateComplete2, VTS_DISPATCH VTS_PVARIANT)
ON_EVENT(CLoginActiveDlg, 1000, 250, OnBeforeNavigate2,
         VTS_DISPATCH VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PBOOL)
END_EVENTSINK_MAP()

BEGIN_DISPATCH_MAP(CLoginActiveDlg, CDialogEx)
DISP_FUNCTION_ID(CLoginActiveDlg, "HTMLELEMENTEVENTS2_ONCLICK", -600, OnLinkClick, VT_EMPTY,
                 VTS_DISPATCH)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CLoginActiveDlg, CDialogEx)
INTERFACE_PART(CLoginActiveDlg, DIID_HTMLElementEvents2, Dispatch)
END_INTERFACE_MAP()

namespace {

// The partner platform's callback page, unless it still asks for a code.
constexpr char16_t kCallbackMarker[] = u"plimo/codeCallback.htm?code=";
constexpr char16_t kNeedCodeMarker[] = u"needCode=";
constexpr char16_t kBlankPage[] = u"about:blank";

// An event's URL argument as text (a string, or a reference to a variant holding one).
std::u16string UrlText(const VARIANT* url) {
    if (url && url->vt == (VT_BYREF | VT_VARIANT))
        url = url->pvarVal;
    if (!url || url->vt != VT_BSTR || !url->bstrVal)
        return {};
    return url->bstrVal; // up to its first NUL
}

bool Contains(const std::u16string& text, const char16_t* part) {
    return text.find(part) != std::u16string::npos;
}

} // namespace

void CLoginActiveDlg::OnDocumentComplete(IDispatch* /*frame*/, VARIANT* url) {
    if (Contains(UrlText(url), kBlankPage))
        return;

    ComRef<IDispatch> document;
    m_browser.InvokeHelper(platform::webbrowser::kDocument, DISPATCH_PROPERTYGET, VT_DISPATCH,
                           &document.p, nullptr);
    ComRef<IHTMLDocument2> html;
    if (!document.p || FAILED(document.p->QueryInterface(IID_IHTMLDocument2, html.out())) ||
        !html.p)
        return;
    ComRef<IHTMLElementCollection> all;
    LONG length = 0;
    if (FAILED(html.p->get_all(&all.p)) || !all.p || FAILED(all.p->get_length(&length)))
        return;

    for (LONG i = 0; i < length; ++i) {
        VARIANT name;
        VariantInit(&name);
        name.vt = VT_I4;
        name.lVal = i;
        VariantChangeType(&name, &name, 0, VT_UINT);
        VARIANT index;
        VariantInit(&index);
        ComRef<IDispatch> item;
        if (FAILED(all.p->item(name, index, &item.p)) || !item.p)
            continue;
        ComRef<IHTMLAnchorElement> link;
        if (FAILED(item.p->QueryInterface(IID_IHTMLAnchorElement, link.out())) || !link.p)
            continue;
        BSTR hrefText = nullptr;
        if (FAILED(link.p->get_href(&hrefText))) {
            SysFreeString(hrefText);
            continue; // an address that cannot be read: the link is passed over
        }
        const std::u16string href = hrefText ? hrefText : u"";
        SysFreeString(hrefText);
        if (m_linkSinks.contains(href))
            continue;
        DWORD cookie = 0;
        if (!AfxConnectionAdvise(link.p, DIID_HTMLAnchorEvents2, GetIDispatch(FALSE), FALSE,
                                 &cookie))
            continue; // tried again at the next completed document
        // The subscription may have waited on the page, and a walk started meanwhile may have
        // recorded the address first: then this subscription is not kept.
        if (!m_linkSinks.try_emplace(href, link.p, DIID_HTMLAnchorEvents2, cookie, href).second)
            AfxConnectionUnadvise(link.p, DIID_HTMLAnchorEvents2, GetIDispatch(FALSE), FALSE,
                                  cookie);
    }
}

void CLoginActiveDlg::OnNavigateComplete2(IDispatch* /*frame*/, VARIANT* url) {
    if (::IsWindow(m_browser.m_hWnd) && !m_browser.IsWindowVisible())
        m_browser.ShowWindow(SW_SHOW);

    const std::u16string address = UrlText(url);
    if (!Contains(address, kCallbackMarker) || Contains(address, kNeedCodeMarker))
        return;
    SetLaunchArgs(address.c_str());
    FetchAndStartLauncher();
    UnadviseAllLinks();
}

void CLoginActiveDlg::OnBeforeNavigate2(IDispatch*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                        VARIANT*, VARIANT_BOOL*) {
    // Every navigation proceeds as the page asks.
}

void CLoginActiveDlg::OnLinkClick(IDispatch*) {
    // The click's own action proceeds.
}

// The records are taken out of the map first: a cancellation may run a nested loop in which the
// map changes.
void CLoginActiveDlg::UnadviseAllLinks() {
    const std::map<std::u16string, LinkSink> sinks = std::exchange(m_linkSinks, {});
    for (const auto& [href, sink] : sinks)
        AfxConnectionUnadvise(sink.element.p, sink.iid, GetIDispatch(FALSE), FALSE, sink.cookie);
}
