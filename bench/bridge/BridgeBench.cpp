// window.external through the browser control on the real engine: a page makes 1,000 property
// reads (xxyyzz) and 1,000 method calls (AppLogin, whose handler does nothing here), timed in the
// page. Prints "get_us=X call_us=Y" (microseconds per read and per call).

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
#include "platform/webbrowser/Html.h"

#include <glib.h>
#include <httplib.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

// The dialog's one item, id 1000, is a web browser control filling the 200 x 100 dialog;
// CBenchHost binds m_browser to it by that id in DoDataExchange.
const DialogItemTemplate kItems[] = {
    {WS_CHILD | WS_VISIBLE, 0, 0, 0, 200, 100, 1000, nullptr, u"", &CLSID_WebBrowser},
};
const DialogTemplate kTemplate = {
    WS_POPUP | DS_SETFONT, 0, 0, 0, 200, 100, u"MS Shell Dlg", 9, FW_NORMAL, 1, u"", kItems, 1};
// Registers the template under id 880 with type 5, the id that CBenchHost passes to CDialogEx and
// to Create.
const platform::ResourceEntry kResources[] = {
    {nullptr, 5, nullptr, 880, &kTemplate, sizeof kTemplate}};

// One read and one call run untimed first, so first-use costs stay out of the two loops; the
// figures return through AppLogin behind the prefix "result ", which the overlay looks for.
constexpr char kPage[] = R"(<!doctype html><html><body><script>
var n = 1000, external = window.external, value;
external.xxyyzz; external.AppLogin('warm');
var start = performance.now();
for (var i = 0; i < n; ++i) value = external.xxyyzz;
var get = (performance.now() - start) * 1000 / n;
start = performance.now();
for (var i = 0; i < n; ++i) external.AppLogin('x');
var call = (performance.now() - start) * 1000 / n;
external.AppLogin('result get_us=' + get.toFixed(1) + ' call_us=' + call.toFixed(1));
</script></body></html>)";

class CBenchOverlay : public CLoginActiveDlg {
public:
    // Every AppLogin from the page lands here; the warm-up and the 1,000 timed calls return at
    // once, and only the message starting "result " prints its figures and ends the loop with code
    // 0.
    void OnAppLogin(CString payload) override {
        const std::string text = platform::utf16ToUtf8(payload.str());
        if (text.rfind("result ", 0) == 0) {
            std::printf("%s\n", text.substr(7).c_str());
            PostQuitMessage(0);
        }
    }
};

class CBenchHost : public CDialogEx {
public:
    CBenchHost() : CDialogEx(880) {}
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, 1000, m_browser);
    }
    CWebBrowser2 m_browser;
};

} // namespace

int main() {
    platform::registerResourceModule(kResources);
    platform::webbrowser::registerWebBrowserControl();
    if (!platform::gtk::installGtkBackend())
        return 2;
    httplib::Server server;
    server.Get("/", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(kPage, "text/html");
    });
    // The port is bound before the serving thread starts, so it is known when the page's URL is
    // built below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    static CCustomOccManager manager;
    AfxEnableControlContainer(&manager);
    CImpIDispatch bridge;
    CBenchOverlay overlay;
    // The bridge passes page calls to the overlay; theApp holds the bridge from here until it is
    // cleared below, before the bridge leaves scope.
    bridge.m_pActiveDlg = &overlay;
    theApp.m_pScriptBridge = &bridge;
    // Guard: a page that never reports ends the run after 60 s with quit code 3.
    g_timeout_add_seconds(
        60,
        [](gpointer) -> gboolean {
            PostQuitMessage(3);
            return G_SOURCE_REMOVE;
        },
        nullptr);
    CBenchHost host;
    // Exit codes: 4 when the host window cannot be created, 5 when the loop ends with no quit
    // pending, otherwise the posted code (0 after the figures print, 3 on the timeout).
    int code = 4;
    if (host.Create(880)) {
        host.ShowWindow(SW_SHOW);
        const std::u16string url =
            u"http://127.0.0.1:" + platform::utf8ToUtf16(std::to_string(port)) + u"/";
        VARIANT empty;
        VariantInit(&empty);
        // Calls method 104 on the browser control with the URL and four empty optional arguments,
        // which starts the page load.
        host.m_browser.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                    VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT,
                                    url.c_str(), &empty, &empty, &empty, &empty);
        // The predicate never ends the loop; only a posted quit does.
        platform::user::runModalLoop([] { return false; });
        code = platform::user::pendingQuit().value_or(5);
        host.DestroyWindow();
    }
    theApp.m_pScriptBridge = nullptr;
    // Stopping the server lets listen_after_bind return, so the join does not wait forever.
    server.stop();
    serving.join();
    return code;
}
