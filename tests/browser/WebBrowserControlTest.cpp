#include "browser/CustomOccManager.h"
#include "browser/ImpIDispatch.h"
#include "browser/WebBrowser2.h"
#include "tests/browser/BrowserHostDlg.h"
#include "tests/browser/RecordingOverlay.h"

#include "app/LoginApp.h"

#include "platform/afx/CDialog.h"
#include "platform/afx/Connection.h"
#include "platform/backend/headless/ScriptedBrowser.h"
#include "platform/kernel/Resources.h"
#include "platform/ole/Bstr.h"
#include "platform/ole/ComPtr.h"
#include "platform/user/Windows.h"
#include "platform/webbrowser/Engine.h"
#include "platform/webbrowser/Html.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::headless::ScriptedBrowser;
using platform::ole::ComPtr;
using platform::webbrowser::ExternalRead;
using platform::webbrowser::ScriptValue;

namespace {

const DialogItemTemplate kItems[] = {
    {WS_CHILD, 0, 0, 17, 372, 265, 1000, nullptr, u"", &CLSID_WebBrowser},
};
const DialogTemplate kTemplate = {
    WS_POPUP | DS_SETFONT, 0, 0, 0, 387, 333, u"MS Shell Dlg", 9, FW_NORMAL, 1, u"", kItems, 1};
const platform::ResourceEntry kResources[] = {
    {nullptr, 5, nullptr, 850, &kTemplate, sizeof kTemplate}};
const HMODULE kModule = platform::registerResourceModule(kResources);

struct Event {
    DISPID id;
    std::u16string url;
    bool topFrame;
};

// The test dialog, recording what reaches it.
class CBrowserHost : public CBrowserHostDlg {
public:
    CBrowserHost() : CBrowserHostDlg(850) {}

    std::vector<Event> events;
    int clicks = 0;

protected:
    void OnBrowserEvent(DISPID id, bool topFrame, const std::u16string& url) override {
        events.push_back({id, url, topFrame});
    }
    void OnLinkClicked() override { ++clicks; }
};

// The application's set-up for the browser: its control container manager, the control, and the
// script bridge object attached to an overlay that records the logins.
struct BrowserSetUp {
    BrowserSetUp() {
        AfxEnableControlContainer(&manager);
        platform::webbrowser::registerWebBrowserControl();
        bridge.m_pActiveDlg = &overlay;
        theApp.m_pScriptBridge = &bridge;
    }
    ~BrowserSetUp() {
        theApp.m_pScriptBridge = nullptr;
        AfxEnableControlContainer();
    }
    CCustomOccManager manager;
    CImpIDispatch bridge;
    CRecordingOverlay overlay;
};

// Navigates the control as the overlay does, through its automation.
void navigate(CBrowserHost& host, const char16_t* url) {
    VARIANT empty;
    VariantInit(&empty);
    host.m_browser.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT, url,
                                &empty, &empty, &empty, &empty);
}

// The elements of the control's document, read as the overlay reads them; null when a step fails.
ComPtr<IHTMLElementCollection> documentElements(CBrowserHost& host) {
    IDispatch* dispatch = nullptr;
    host.m_browser.InvokeHelper(203, DISPATCH_PROPERTYGET, VT_DISPATCH, &dispatch, VTS_NONE);
    const auto documentDispatch = ComPtr<IDispatch>::attach(dispatch);
    void* found = nullptr;
    if (!documentDispatch || FAILED(documentDispatch->QueryInterface(IID_IHTMLDocument2, &found)) ||
        !found)
        return nullptr;
    const auto document = ComPtr<IHTMLDocument2>::attach(static_cast<IHTMLDocument2*>(found));
    IHTMLElementCollection* all = nullptr;
    if (FAILED(document->get_all(&all)))
        return nullptr;
    return ComPtr<IHTMLElementCollection>::attach(all);
}

std::u16string text(BSTR value) {
    std::u16string out = value ? value : u"";
    SysFreeString(value);
    return out;
}

} // namespace

// The control hosted by a dialog: navigation through InvokeHelper, the events of the top page and
// of a frame with their URLs, and the host's decisions the engine is to apply.
TEST(WebBrowserControl, NavigatesAndReportsEveryFramesEventsWithTheHostsDecisions) {
    BrowserSetUp setUp;
    CBrowserHost host;
    ASSERT_TRUE(host.Create(850));
    ASSERT_EQ(platform::headless::scriptedBrowsers().size(), 1u);
    ScriptedBrowser& browser = *platform::headless::scriptedBrowsers().back();
    ASSERT_NE(host.m_browser.m_pCtrlSite, nullptr);

    navigate(host, u"http://127.0.0.1:8047/client/");
    EXPECT_EQ(browser.navigations, std::vector<std::u16string>{u"http://127.0.0.1:8047/client/"});

    ASSERT_TRUE(browser.loadPage(u"http://127.0.0.1:8047/client/"));
    ASSERT_TRUE(browser.loadPage(u"http://127.0.0.1:8047/frame.html", 2));
    ASSERT_EQ(host.events.size(), 6u);
    const std::vector<DISPID> order{250, 252, 259, 250, 252, 259};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(host.events[i].id, order[i]);
        EXPECT_EQ(host.events[i].url,
                  i < 3 ? u"http://127.0.0.1:8047/client/" : u"http://127.0.0.1:8047/frame.html");
        EXPECT_EQ(host.events[i].topFrame, i < 3);
    }

    const auto decisions = browser.client.hostDecisions();
    EXPECT_FALSE(decisions.contextMenu);
    EXPECT_FALSE(decisions.scrollBars);
    EXPECT_FALSE(decisions.border);
    EXPECT_FALSE(browser.client.hostTakesKey(VK_TAB));
    host.DestroyWindow();
    EXPECT_TRUE(platform::headless::scriptedBrowsers().empty()); // the engine went with its control
}

// window.external in every page and frame: the bridge, handed out once per page; a read gives
// the property's value, or a function for a method (never calling it); calls reach the overlay's
// login handler with their text, and calls without a text are dropped.
TEST(WebBrowserControl, ExternalIsTheBridgeReadAndCalledAsAPageDoes) {
    BrowserSetUp setUp;
    CBrowserHost host;
    ASSERT_TRUE(host.Create(850));
    ScriptedBrowser& browser = *platform::headless::scriptedBrowsers().back();
    browser.loadPage(u"http://127.0.0.1:8047/client/");
    browser.loadPage(u"http://127.0.0.1:8047/frame.html", 1);
    EXPECT_EQ(setUp.bridge.m_cRef, 2); // one hand-out for the page, one for its frame

    const ExternalRead wibble = browser.client.readExternal(u"xxyyzz");
    EXPECT_EQ(wibble.kind, ExternalRead::Kind::Value);
    EXPECT_EQ(wibble.value, ScriptValue::string(u"Wibble"));
    for (const char16_t* name : {u"AppLogin", u"Apple", u"App"}) {
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        EXPECT_EQ(browser.client.readExternal(name).kind, ExternalRead::Kind::Callable);
    }
    EXPECT_EQ(browser.client.readExternal(u"app").kind, ExternalRead::Kind::Unknown);
    EXPECT_TRUE(setUp.overlay.received.empty()); // reading never calls

    browser.client.callExternal(u"AppLogin", {ScriptValue::string(u"{\"uid\":\"1\"}")});
    browser.client.callExternal(u"Apple", {ScriptValue::string(u"second")});
    browser.client.callExternal(u"AppLogin", {});
    browser.client.callExternal(u"AppLogin", {ScriptValue::numberValue(7)});
    EXPECT_EQ(setUp.overlay.received, (std::vector<std::u16string>{u"{\"uid\":\"1\"}", u"second"}));

    // A new top page: the old page's and its frame's hand-outs are let go, the new page has one.
    browser.loadPage(u"http://127.0.0.1:8047/client/");
    EXPECT_EQ(setUp.bridge.m_cRef, 1);
    host.DestroyWindow();
}

// A page's script may reach window.external before the engine has reported the page's arrival
// (the two come by different ways): the host hands the bridge out then, and the arrival that
// follows keeps one hand-out for the page.
TEST(WebBrowserControl, ExternalReachedBeforeThePageIsReportedIsHandedOutThen) {
    BrowserSetUp setUp;
    CBrowserHost host;
    ASSERT_TRUE(host.Create(850));
    ScriptedBrowser& browser = *platform::headless::scriptedBrowsers().back();
    EXPECT_EQ(browser.client.readExternal(u"xxyyzz").value, ScriptValue::string(u"Wibble"));
    browser.client.callExternal(u"AppLogin", {ScriptValue::string(u"early")});
    EXPECT_EQ(setUp.overlay.received, (std::vector<std::u16string>{u"early"}));
    EXPECT_EQ(setUp.bridge.m_cRef, 1);
    browser.loadPage(u"http://127.0.0.1:8047/client/");
    EXPECT_EQ(setUp.bridge.m_cRef, 1);
    host.DestroyWindow();
}

// The document's links, walked as the overlay does, subscribed through their connection point:
// a subscribed link's click reaches the host's IDispatch and still navigates; after the
// subscription is cancelled it does not reach it any more.
TEST(WebBrowserControl, DocumentLinksAreWalkedAndTheirClicksDelivered) {
    BrowserSetUp setUp;
    CBrowserHost host;
    ASSERT_TRUE(host.Create(850));
    ScriptedBrowser& browser = *platform::headless::scriptedBrowsers().back();
    browser.document = {{1, false, u""}, {2, true, u"http://127.0.0.1/a"}, {3, true, u""}};

    const ComPtr<IHTMLElementCollection> all = documentElements(host);
    ASSERT_TRUE(all);
    LONG length = 0;
    ASSERT_EQ(all->get_length(&length), S_OK);
    EXPECT_EQ(length, 3);

    std::vector<std::u16string> hrefs;
    IHTMLAnchorElement* firstLink = nullptr;
    for (LONG i = 0; i < length; ++i) {
        VARIANT name, index;
        VariantInit(&name);
        VariantInit(&index);
        name.vt = VT_I4;
        name.lVal = i;
        VariantChangeType(&name, &name, 0, VT_UINT);
        IDispatch* element = nullptr;
        ASSERT_EQ(all->item(name, index, &element), S_OK);
        ASSERT_NE(element, nullptr);
        void* anchor = nullptr;
        if (SUCCEEDED(element->QueryInterface(IID_IHTMLAnchorElement, &anchor))) {
            BSTR href = nullptr;
            static_cast<IHTMLAnchorElement*>(anchor)->get_href(&href);
            hrefs.push_back(text(href));
            if (!firstLink)
                firstLink = static_cast<IHTMLAnchorElement*>(anchor);
            else
                static_cast<IUnknown*>(anchor)->Release();
        }
        element->Release();
    }
    EXPECT_EQ(hrefs, (std::vector<std::u16string>{u"http://127.0.0.1/a", u""}));
    ASSERT_NE(firstLink, nullptr);

    DWORD cookie = 0;
    ASSERT_TRUE(AfxConnectionAdvise(firstLink, DIID_HTMLAnchorEvents2, host.GetIDispatch(FALSE),
                                    FALSE, &cookie));
    EXPECT_EQ(browser.subscribed, std::set<int>{2});
    browser.click(2);
    EXPECT_EQ(host.clicks, 1);
    EXPECT_EQ(browser.navigations.back(), u"http://127.0.0.1/a"); // the click proceeds
    ASSERT_TRUE(AfxConnectionUnadvise(firstLink, DIID_HTMLAnchorEvents2, host.GetIDispatch(FALSE),
                                      FALSE, cookie));
    EXPECT_TRUE(browser.subscribed.empty());
    browser.click(2);
    EXPECT_EQ(host.clicks, 1);

    firstLink->Release();
    host.DestroyWindow();
}

// Without an engine (no display backend installed one) the control still answers as a control:
// navigating does nothing, its document has no elements, and nothing is reported.
TEST(WebBrowserControl, WithoutAnEngineItShowsNoPageAndAnswersAllTheSame) {
    platform::webbrowser::installEngineFactory(nullptr);
    BrowserSetUp setUp;
    CBrowserHost host;
    ASSERT_TRUE(host.Create(850));
    EXPECT_TRUE(platform::headless::scriptedBrowsers().empty());

    navigate(host, u"http://127.0.0.1:8047/client/");
    const ComPtr<IHTMLElementCollection> all = documentElements(host);
    ASSERT_TRUE(all);
    LONG length = -1;
    ASSERT_EQ(all->get_length(&length), S_OK);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(host.events.empty());
    host.DestroyWindow();
}

// A document the program still holds when the dialog goes: the control closed with its site (its
// engine is gone at once), and the document still answers and is given back safely afterwards.
TEST(WebBrowserControl, ADocumentHeldPastItsDialogOutlivesTheSiteSafely) {
    BrowserSetUp setUp;
    CBrowserHost host;
    ASSERT_TRUE(host.Create(850));
    platform::headless::scriptedBrowsers().back()->document = {{1, true, u"http://127.0.0.1/a"}};
    ComPtr<IHTMLElementCollection> all = documentElements(host);
    ASSERT_TRUE(all);
    host.DestroyWindow();
    EXPECT_TRUE(platform::headless::scriptedBrowsers().empty())
        << "the engine went with the window";
    LONG length = 0;
    EXPECT_EQ(all->get_length(&length), S_OK);
    EXPECT_EQ(length, 1);
    all.reset(); // the control goes last, after its site (run under the sanitizers to see it)
}
