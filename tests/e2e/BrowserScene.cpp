// The browser control on the real engine, hosted by a test dialog on the display. It serves the
// pages of a scene on 127.0.0.1, navigates to the scene's page and prints what reaches the
// program: the control's events ("event ID top|frame URL"), the logins pages make through
// window.external ("login TEXT"), the links of a loaded page ("link HREF", then "walked") and
// clicks on them ("click"). It ends with exit code 0 when the scene's goal is reached, 3 after 30
// seconds without. Scenes (the first argument):
//   bridge       a page and its frame read window.external.xxyyzz and log in, also by names
//                that match AppLogin, and with calls the handler never sees; the page measures
//                how long its call waited for the handler, which takes 300 ms; the scene ends on
//                a close request
//   links        the page's links are walked and subscribed; a click on one is reported and the
//                page goes on to its address
//   cookie-set   the page sets a cookie; cookie-get: a page shows what cookie it finds
//   typing       page fields take typed text, Tab, copy and paste, and Enter
//   above        a red window of the dialog lies above the control: it shows over the page and
//                takes the pointer there ("child click"); the page takes it elsewhere
//   csp          a page under a strict content security policy reads window.external and logs
//                in; a frame of another origin under the same policy logs in; a partner frame of
//                that origin goes on to the callback page (a page without script); the scene
//                ends on a close request
//   hostile      a frame loads addresses of every kind, forges reports and sends what a page can
//                send (an overlong name, too many or too long arguments); it then logs in with
//                what it saw, and the top page logs in "done"; the scene ends on a close request
//   killed       the page logs in "alive" on every load; the test kills the web process, and the
//                page comes back and logs in again; the scene ends on a close request
//   killed-in-call  the page logs in "killing" on every load; the first time, the program's
//                handler kills the web process while the page's call waits for it, and runs its
//                loop until the page's process is gone; the scene ends on a close request

#include "browser/CustomOccManager.h"
#include "browser/ImpIDispatch.h"
#include "browser/WebBrowser2.h"
#include "tests/browser/BrowserHostDlg.h"
#include "windows/LoginActiveDlg.h"

#include "app/LoginApp.h"

#include "platform/afx/CDialog.h"
#include "platform/afx/Connection.h"
#include "platform/backend/gtk/GtkBackend.h"
#include "platform/base/Utf16.h"
#include "platform/kernel/Resources.h"
#include "platform/ole/Bstr.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/Painting.h"
#include "platform/user/Windows.h"
#include "platform/webbrowser/Html.h"

#include <glib.h>
#include <httplib.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const DialogItemTemplate kItems[] = {
    {WS_CHILD, 0, 0, 0, 300, 200, 1000, nullptr, u"", &CLSID_WebBrowser},
};
const DialogTemplate kTemplate = {
    WS_POPUP | DS_SETFONT, 0, 0, 0, 300, 200, u"MS Shell Dlg", 9, FW_NORMAL, 1, u"", kItems, 1};
const platform::ResourceEntry kResources[] = {
    {nullptr, 5, nullptr, 870, &kTemplate, sizeof kTemplate}};

// A page taller and wider than the control, in one colour, so that scroll bars would show; it
// reports whether it can scroll at all.
constexpr char kBridgePage[] = R"(<!doctype html><html>
<body style="margin:0;background:#204060;width:3000px;height:3000px">
<iframe src="/frame" style="width:200px;height:100px;border:0"></iframe>
<script>
window.external.AppLogin(JSON.stringify({from: 'top', wibble: window.external.xxyyzz}));
window.external.AppLogin('overflow:' + getComputedStyle(document.documentElement).overflow);
window.external.Apple('via Apple');
window.external.App('via App');
window.external.AppLogin('app:' + typeof window.external.app);
window.external.AppLogin();
window.external.AppLogin(5);
var started = Date.now();
window.external.AppLogin('slow');
window.external.AppLogin('waited:' + (Date.now() - started >= 300 ? 'yes' : 'no'));
</script></body></html>)";
constexpr char kFramePage[] = R"(<!doctype html><html><body>
<script>window.external.AppLogin('{"from":"frame"}');</script></body></html>)";
constexpr char kLinksPage[] = R"(<!doctype html><html><body style="margin:0">
<a href="/second" style="display:block;width:600px;height:150px;background:#00a000">go</a>
<p>text</p><a href="/second">again</a><a href="/third">third</a></body></html>)";
constexpr char kSecondPage[] = R"(<!doctype html><html><body>second</body></html>)";
constexpr char kCookieSetPage[] = R"(<!doctype html><html><body><script>
document.cookie = 'remember=yes; max-age=3600; path=/';
window.external.AppLogin('set');
</script></body></html>)";
constexpr char kCookieGetPage[] = R"(<!doctype html><html><body><script>
window.external.AppLogin('cookie:' + document.cookie);
</script></body></html>)";
constexpr char kTypingPage[] = R"(<!doctype html><html><body style="margin:0">
<style>input:focus { outline: none; background: #40a040 }</style>
<input id="first" style="width:580px;height:80px;font-size:40px">
<input id="second" style="width:580px;height:80px;font-size:40px">
<script>
var first = document.getElementById('first'), second = document.getElementById('second');
second.addEventListener('keydown', function (e) {
  if (e.key === 'Enter') window.external.AppLogin('typed:' + first.value + '|' + second.value);
});
</script></body></html>)";

constexpr char kAbovePage[] = R"(<!doctype html><html>
<body style="margin:0;background:#204060;width:100%;height:100%">
<script>
document.addEventListener('click', function () { window.external.AppLogin('page click'); });
</script></body></html>)";

// Pages under a strict content security policy: only their own origin's scripts run, and they
// may connect to nothing else. The first is the top page; it frames two pages of the other
// origin (its port given at run time), which its policy allows as frames and nothing else.
constexpr char kStrictPolicy[] = "default-src 'self'";
constexpr char kTopPolicy[] = "default-src 'self'; frame-src http://127.0.0.1:OTHER";
constexpr char kCspPage[] = R"html(<!doctype html><html><body style="margin:0">
<iframe src="http://127.0.0.1:OTHER/cross" width="200" height="100"></iframe>
<iframe src="http://127.0.0.1:OTHER/partner" width="200" height="100"></iframe>
<script src="/csp.js"></script></body></html>)html";
constexpr char kCspScript[] = "window.external.AppLogin('csp:' + window.external.xxyyzz);";
constexpr char kCrossPage[] =
    R"html(<!doctype html><html><body><script src="/cross.js"></script></body></html>)html";
constexpr char kCrossScript[] = "window.external.AppLogin('cross:' + window.external.xxyyzz);";
constexpr char kPartnerPage[] =
    R"html(<!doctype html><html><body><script src="/partner.js"></script></body></html>)html";
constexpr char kPartnerScript[] = "location.href = '/plimo/codeCallback.htm?code=c0ffee';";
constexpr char kCallbackPage[] = R"html(<!doctype html><html><body>signed in</body></html>)html";

// A frame that tries what any content of a page can: load addresses of the program's former URI
// scheme and of others, post to message handlers, forge the program's names, push a callback
// address into its history, and call window.external past its bounds. It then tells what it saw.
constexpr char kHostilePage[] = R"html(<!doctype html><html><body>
<img src="tarnwick-external://bridge/report?m=%7B%22kind%22%3A%22committed%22%2C%22frame%22%3A%22x%22%2C%22url%22%3A%22http%3A%2F%2Fevil%2Fplimo%2FcodeCallback.htm%3Fcode%3D1%22%7D">
<img src="tarnwick-external://bridge/call?name=AppLogin&amp;args=%5B%7B%22t%22%3A%22s%22%2C%22v%22%3A%22--evil%20%5C%22a%20b%5C%22%22%7D%5D">
<iframe src="tarnwick-external://bridge/call?name=AppLogin&amp;args=%5B%5D"></iframe>
<script>
var seen = [];
function note(name, value) { seen.push(name + '=' + value); }
try {
  var request = new XMLHttpRequest();
  request.open('GET', 'tarnwick-external://bridge/read?name=xxyyzz', false);
  request.send(null);
  note('scheme', request.status);
} catch (e) { note('scheme', 'refused'); }
note('handlers', typeof (window.webkit && window.webkit.messageHandlers));
note('launcher', typeof window.launcher);
history.pushState({}, '', '/plimo/codeCallback.htm?code=pushed');
note('longname', typeof window.external['App' + new Array(3000).join('x')]);
var many = [];
for (var i = 0; i < 100; ++i) many.push('--evil');
note('many', typeof window.external.AppLogin.apply(null, many));
note('huge', typeof window.external.AppLogin(new Array(5 * 1024 * 1024).join('y')));
note('unknown', typeof window.external.Nothing);
window.external.AppLogin('hostile:' + seen.join(','));
</script></body></html>)html";
constexpr char kHostileTopPage[] = R"html(<!doctype html><html><body>
<iframe src="/hostile-frame" onload="window.external.AppLogin('done')"></iframe>
</body></html>)html";

constexpr char kKilledInCallPage[] = R"html(<!doctype html><html>
<body style="margin:0;background:#204060;width:100%;height:100%">
<script>window.external.AppLogin('killing');</script></body></html>)html";

constexpr char kKilledPage[] = R"html(<!doctype html><html>
<body style="margin:0;background:#204060;width:100%;height:100%">
<script>window.external.AppLogin('alive');</script></body></html>)html";

std::string g_scene = "bridge";

// A window of the dialog that paints itself red and tells of a press on it.
LRESULT redWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        std::printf("child click\n");
        std::fflush(stdout);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT all;
        GetClientRect(window, &all);
        FillRect(dc, &all, red);
        DeleteObject(red);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
int g_logins = 0;

bool endsOnClose() {
    return g_scene == "csp" || g_scene == "hostile" || g_scene == "killed" ||
           g_scene == "killed-in-call";
}

// The scene's web processes: its children named WebKitWebProcess.
std::vector<int> webProcesses() {
    std::vector<int> found;
    GDir* proc = g_dir_open("/proc", 0, nullptr);
    if (!proc)
        return found;
    const std::string parent = std::to_string(getpid());
    while (const char* name = g_dir_read_name(proc)) {
        const std::string folder = std::string("/proc/") + name;
        gchar* stat = nullptr;
        if (!g_file_get_contents((folder + "/stat").c_str(), &stat, nullptr, nullptr))
            continue;
        // "PID (COMMAND) STATE PPID ..."
        const std::string line = stat;
        g_free(stat);
        const auto close = line.rfind(')');
        const auto open = line.find('(');
        if (close == std::string::npos || open == std::string::npos)
            continue;
        const std::string command = line.substr(open + 1, close - open - 1);
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 &&
            std::to_string(ppid) == parent && command.starts_with("WebKitWebProces") &&
            state != 'Z')
            found.push_back(std::atoi(name));
    }
    g_dir_close(proc);
    return found;
}

// Kills the scene's web process from inside the page's call, and runs the loop (at most ten
// seconds) until it is gone: the call's answer then has nowhere to go.
void killWebProcessDuringTheCall() {
    const std::vector<int> processes = webProcesses();
    for (int pid : processes)
        kill(pid, SIGKILL);
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (!webProcesses().empty() && g_get_monotonic_time() < deadline)
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(20 * 1000);
    std::printf("killed %zu\n", processes.size());
    std::fflush(stdout);
}

class CSceneOverlay : public CLoginActiveDlg {
public:
    void OnAppLogin(CString payload) override {
        const std::string text = platform::utf16ToUtf8(payload.str());
        std::printf("login %s\n", text.c_str());
        std::fflush(stdout);
        if (text == "slow")
            g_usleep(300 * 1000); // the page's script waits meanwhile
        static bool killedOnce = false;
        if (text == "killing" && !std::exchange(killedOnce, true))
            killWebProcessDuringTheCall();
        ++g_logins;
        if (g_scene != "bridge" && g_scene != "links" && !endsOnClose())
            PostQuitMessage(0);
    }
};

class CBrowserHost : public CBrowserHostDlg {
public:
    CBrowserHost() : CBrowserHostDlg(870) {}
    BOOL OnInitDialog() override {
        CBrowserHostDlg::OnInitDialog();
        SetWindowText(u"Browser scene");
        return TRUE;
    }
    // A close request ends the scene (the bridge scene waits for one).
    void OnCancel() override { PostQuitMessage(0); }

protected:
    void OnBrowserEvent(DISPID id, bool topFrame, const std::u16string& url) override {
        std::printf("event %d %s %s\n", static_cast<int>(id), topFrame ? "top" : "frame",
                    platform::utf16ToUtf8(url).c_str());
        std::fflush(stdout);
        if (id == 252 && !m_browser.IsWindowVisible())
            m_browser.ShowWindow(SW_SHOW);
        if (id == 252 && g_scene == "links" && url.ends_with(u"/second"))
            PostQuitMessage(0);
        if (id == 259 && g_scene == "links" && !m_walked)
            walkLinks();
    }
    void OnLinkClicked() override {
        std::printf("click\n");
        std::fflush(stdout);
    }

private:
    // The document's links, each address subscribed once, as the login overlay does.
    void walkLinks() {
        m_walked = true;
        IDispatch* documentDispatch = nullptr;
        m_browser.InvokeHelper(203, DISPATCH_PROPERTYGET, VT_DISPATCH, &documentDispatch, VTS_NONE);
        void* found = nullptr;
        if (!documentDispatch ||
            FAILED(documentDispatch->QueryInterface(IID_IHTMLDocument2, &found)))
            return;
        auto* document = static_cast<IHTMLDocument2*>(found);
        IHTMLElementCollection* all = nullptr;
        LONG length = 0;
        document->get_all(&all);
        all->get_length(&length);
        std::vector<std::u16string> seen;
        for (LONG i = 0; i < length; ++i) {
            VARIANT name, index;
            VariantInit(&name);
            VariantInit(&index);
            name.vt = VT_I4;
            name.lVal = i;
            IDispatch* element = nullptr;
            void* anchor = nullptr;
            if (FAILED(all->item(name, index, &element)) || !element)
                continue;
            if (SUCCEEDED(element->QueryInterface(IID_IHTMLAnchorElement, &anchor))) {
                BSTR href = nullptr;
                static_cast<IHTMLAnchorElement*>(anchor)->get_href(&href);
                const std::u16string address = href ? href : u"";
                SysFreeString(href);
                if (std::find(seen.begin(), seen.end(), address) == seen.end()) {
                    seen.push_back(address);
                    DWORD cookie = 0;
                    if (AfxConnectionAdvise(static_cast<IUnknown*>(anchor), DIID_HTMLAnchorEvents2,
                                            GetIDispatch(FALSE), FALSE, &cookie))
                        m_links.push_back(static_cast<IUnknown*>(anchor));
                    std::printf("link %s\n", platform::utf16ToUtf8(address).c_str());
                }
                if (m_links.empty() || m_links.back() != anchor)
                    static_cast<IUnknown*>(anchor)->Release();
            }
            element->Release();
        }
        std::printf("walked\n");
        std::fflush(stdout);
        all->Release();
        document->Release();
        documentDispatch->Release();
    }

    bool m_walked = false;
    // The subscribed links, counted until the host goes.
    std::vector<IUnknown*> m_links;

public:
    ~CBrowserHost() override {
        for (IUnknown* link : m_links)
            link->Release();
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        g_scene = argv[1];
    platform::registerResourceModule(kResources);
    platform::webbrowser::registerWebBrowserControl();
    if (!platform::gtk::installGtkBackend())
        return 2;

    httplib::Server server;
    const std::pair<const char*, const char*> pages[] = {
        {"/bridge", kBridgePage},        {"/frame", kFramePage},   {"/links", kLinksPage},
        {"/second", kSecondPage},        {"/third", kSecondPage},  {"/cookie-set", kCookieSetPage},
        {"/cookie-get", kCookieGetPage}, {"/typing", kTypingPage}, {"/above", kAbovePage}};
    for (const auto& [path, page] : pages)
        server.Get(path, [content = page](const httplib::Request&, httplib::Response& r) {
            r.set_content(content, "text/html");
        });
    // A second origin: the same host on another port.
    httplib::Server other;
    const int otherPort = other.bind_to_any_port("127.0.0.1");
    auto withOther = [otherPort](std::string text) {
        for (std::size_t at; (at = text.find("OTHER")) != std::string::npos;)
            text.replace(at, 5, std::to_string(otherPort));
        return text;
    };
    auto strict = [](httplib::Server& on, const char* path, std::string content, const char* type,
                     std::string policy = kStrictPolicy) {
        on.Get(path, [content, type, policy](const httplib::Request&, httplib::Response& r) {
            r.set_header("Content-Security-Policy", policy);
            r.set_content(content, type);
        });
    };
    strict(server, "/csp", withOther(kCspPage), "text/html", withOther(kTopPolicy));
    strict(server, "/csp.js", kCspScript, "text/javascript");
    strict(other, "/cross", kCrossPage, "text/html");
    strict(other, "/cross.js", kCrossScript, "text/javascript");
    strict(other, "/partner", kPartnerPage, "text/html");
    strict(other, "/partner.js", kPartnerScript, "text/javascript");
    strict(other, "/plimo/codeCallback.htm", kCallbackPage, "text/html");
    server.Get("/hostile-frame", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(kHostilePage, "text/html");
    });
    server.Get("/hostile", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(kHostileTopPage, "text/html");
    });
    server.Get("/killed", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(kKilledPage, "text/html");
    });
    server.Get("/killed-in-call", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(kKilledInCallPage, "text/html");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    std::thread servingOther([&] { other.listen_after_bind(); });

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
        if (g_scene == "above") {
            WNDCLASSW red{};
            red.lpfnWndProc = &redWindow;
            red.lpszClassName = u"SceneRed";
            RegisterClassW(&red);
            HWND child = CreateWindowExW(0, u"SceneRed", u"", WS_CHILD | WS_VISIBLE, 50, 50, 100,
                                         60, host.m_hWnd, nullptr, nullptr, nullptr);
            SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); // above the control
        }
        const std::u16string url = u"http://127.0.0.1:" +
                                   platform::utf8ToUtf16(std::to_string(port)) + u"/" +
                                   platform::utf8ToUtf16(g_scene);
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
    other.stop();
    std::fflush(stdout);
    serving.join();
    servingOther.join();
    return code;
}
