// The browser control on the real engine, hosted by a test dialog on the display: it serves a
// page with a frame on 127.0.0.1, navigates to it, and prints what reaches the program: the
// control's events ("event ID top|frame URL") and the logins the pages make through
// window.external ("login TEXT"). It ends (exit code 0) once a login from the top page and one
// from the frame arrived, or fails (exit code 3) after 30 seconds.

#include "browser/CustomOccManager.h"
#include "browser/ImpIDispatch.h"
#include "browser/WebBrowser2.h"
#include "windows/LoginActiveDlg.h"

#include "app/LoginApp.h"

#include "platform/afx/CDialog.h"
#include "platform/backend/gtk/GtkBackend.h"
#include "platform/base/Utf16.h"
#include "platform/kernel/Resources.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/Windows.h"
#include "platform/webbrowser/Html.h"

#include <glib.h>
#include <httplib.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

const DialogItemTemplate kItems[] = {
    {WS_CHILD, 0, 0, 0, 300, 200, 1000, nullptr, u"", &CLSID_WebBrowser},
};
const DialogTemplate kTemplate = {
    WS_POPUP | DS_SETFONT, 0, 0, 0, 300, 200, u"MS Shell Dlg", 9, FW_NORMAL, 1, u"", kItems, 1};
const platform::ResourceEntry kResources[] = {
    {nullptr, 5, nullptr, 870, &kTemplate, sizeof kTemplate}};

constexpr char kTopPage[] = R"(<!doctype html><html><body style="margin:0;background:#204060">
<iframe src="/frame" style="width:200px;height:100px"></iframe>
<script>
window.external.AppLogin(JSON.stringify({from: 'top', wibble: window.external.xxyyzz}));
</script></body></html>)";
constexpr char kFramePage[] = R"(<!doctype html><html><body>
<script>window.external.AppLogin('{"from":"frame"}');</script></body></html>)";

int g_logins = 0;

class CSceneOverlay : public CLoginActiveDlg {
public:
    void OnAppLogin(CString payload) override {
        std::printf("login %s\n", platform::utf16ToUtf8(payload.str()).c_str());
        std::fflush(stdout);
        if (++g_logins == 2)
            PostQuitMessage(0);
    }
};

class CBrowserHost : public CDialogEx {
public:
    CBrowserHost() : CDialogEx(870) {}
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, 1000, m_browser);
    }
    void OnNavigateComplete2(IDispatch* frame, VARIANT* url) {
        if (!m_browser.IsWindowVisible())
            m_browser.ShowWindow(SW_SHOW);
        print(252, frame, url);
    }
    void OnDocumentComplete(IDispatch* frame, VARIANT* url) { print(259, frame, url); }

    CWebBrowser2 m_browser;

protected:
    DECLARE_EVENTSINK_MAP()

private:
    void print(DISPID id, IDispatch* frame, VARIANT* url) {
        void* control = nullptr;
        m_browser.m_pCtrlSite->m_pObject->QueryInterface(IID_IDispatch, &control);
        std::printf("event %d %s %s\n", static_cast<int>(id), frame == control ? "top" : "frame",
                    url && url->vt == VT_BSTR ? platform::utf16ToUtf8(url->bstrVal).c_str() : "");
        std::fflush(stdout);
        static_cast<IUnknown*>(control)->Release();
    }
};

BEGIN_EVENTSINK_MAP(CBrowserHost, CDialogEx)
ON_EVENT(CBrowserHost, 1000, 252, OnNavigateComplete2, VTS_DISPATCH VTS_PVARIANT)
ON_EVENT(CBrowserHost, 1000, 259, OnDocumentComplete, VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

} // namespace

int main() {
    platform::registerResourceModule(kResources);
    platform::webbrowser::registerWebBrowserControl();
    if (!platform::gtk::installGtkBackend())
        return 2;

    httplib::Server server;
    server.Get("/", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(kTopPage, "text/html");
    });
    server.Get("/frame", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(kFramePage, "text/html");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    static CCustomOccManager manager;
    AfxEnableControlContainer(&manager);
    CImpIDispatch bridge;
    CSceneOverlay overlay;
    bridge.m_pActiveDlg = &overlay;
    theApp.m_pScriptBridge = &bridge;
    g_timeout_add_seconds(
        30,
        [](gpointer) -> gboolean {
            PostQuitMessage(3);
            return G_SOURCE_REMOVE;
        },
        nullptr);

    CBrowserHost host;
    int code = 4;
    if (host.Create(870)) {
        host.MoveWindow(100, 100, 600, 400, TRUE);
        host.ShowWindow(SW_SHOW);
        host.m_browser.MoveWindow(0, 0, 600, 400, TRUE);
        const std::u16string url =
            u"http://127.0.0.1:" + platform::utf8ToUtf16(std::to_string(port)) + u"/";
        VARIANT empty;
        VariantInit(&empty);
        host.m_browser.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                    VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT,
                                    url.c_str(), &empty, &empty, &empty, &empty);
        platform::user::runModalLoop([] { return false; });
        code = platform::user::pendingQuit().value_or(5);
        host.DestroyWindow();
    }
    theApp.m_pScriptBridge = nullptr;
    server.stop();
    serving.join();
    return code;
}
