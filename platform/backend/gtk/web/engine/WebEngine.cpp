// The web engine of the browser control on WebKitGTK, a module of its own so that the login
// window's start never waits for the engine's libraries: the GTK backend loads it once the
// program's first frame is out. The top page's navigation events come from the view's signals;
// window.external, the frames' events, the document's elements and the links' clicks come over
// the private channel from the program's extension in the web process (PageChannel). Nothing in
// the program answers a request that page content makes.

#include "EngineView.h"
#include "PageChannel.h"
#include "PageState.h"
#include "VirtualKeys.h"
#include "platform/backend/gtk/WebHost.h"
#include "platform/base/Utf16.h"
#include "platform/webbrowser/Engine.h"

#include <cstdlib>
#include <gtk/gtk.h>
#include <memory>
#include <optional>
#include <webkit2/webkit2.h>

namespace platform::gtk {

namespace {

using webbrowser::EngineClient;
using webbrowser::ExternalRead;
using webbrowser::ScriptValue;

std::u16string textOf(const char* utf8) {
    return utf8 ? utf8ToUtf16(utf8) : std::u16string();
}

class WebEngine final : public webbrowser::Engine, private PageChannel::Listener {
public:
    WebEngine(const WebHost& host, EngineClient& client, HWND control)
        : m_host(host), m_client(client), m_channel(PageChannel::start(*this)),
          m_view(m_channel ? m_channel->address() : std::string(), client.hostDecisions()) {
        if (m_channel)
            m_channel->showsPage(webkit_web_view_get_page_id(m_view.view()));
        GtkWidget* view = m_view.widget();
        g_signal_connect(view, "decide-policy", G_CALLBACK(&WebEngine::onPolicy), this);
        g_signal_connect(view, "load-changed", G_CALLBACK(&WebEngine::onLoad), this);
        g_signal_connect(view, "context-menu", G_CALLBACK(&WebEngine::onContextMenu), this);
        g_signal_connect(view, "key-press-event", G_CALLBACK(&WebEngine::onKey), this);
        g_signal_connect(view, "web-process-terminated",
                         G_CALLBACK(&WebEngine::onProcessTerminated), this);
        placed(control, false);
    }

    ~WebEngine() override { g_signal_handlers_disconnect_by_data(m_view.widget(), this); }

    void navigate(const std::u16string& url) override {
        // The first page is the one the program comes back to when the web process ends.
        if (m_home.empty())
            m_home = url;
        webkit_web_view_load_uri(m_view.view(), utf16ToUtf8(url).c_str());
    }

    // The view lies at the control's place in its top-level window, and shows when it does
    // (but not while a page that replaces a dead one is on its way).
    void placed(HWND control, bool shown) override {
        RECT rect{};
        bool onScreen = false;
        if (!m_host.placeOf(control, &rect, &onScreen))
            return;
        if (!m_layer)
            m_layer = m_host.nativeLayer(control);
        if (!m_layer)
            return;
        m_control = control;
        m_shown = shown;
        GtkWidget* view = m_view.widget();
        const bool moved = !(rect == m_rect);
        m_rect = rect;
        if (!gtk_widget_get_parent(view))
            gtk_fixed_put(GTK_FIXED(m_layer), view, rect.left, rect.top);
        else
            gtk_fixed_move(GTK_FIXED(m_layer), view, rect.left, rect.top);
        gtk_widget_set_size_request(view, rect.right - rect.left, rect.bottom - rect.top);
        showView(moved);
    }

    std::vector<webbrowser::ElementInfo> elements() override {
        // While page script waits for the program, its page cannot answer.
        if (!m_channel || m_state.answeringPage())
            return {};
        const std::uint64_t generation = m_state.generation();
        const std::weak_ptr<char> alive = m_alive;
        std::optional<PageChannel::Elements> answer = m_channel->elements();
        if (alive.expired() || !answer || generation != m_state.generation())
            return {}; // the engine, or the document, went while the page answered
        return m_state.name(answer->document, answer->elements);
    }

    bool subscribeClicks(int element) override {
        const std::optional<PageState::Place> place = m_state.placeOf(element);
        if (!m_channel || !place || m_state.answeringPage())
            return false;
        const std::uint64_t generation = m_state.generation();
        const std::weak_ptr<char> alive = m_alive;
        const std::optional<bool> done =
            m_channel->subscribe(place->document, place->element, true);
        return !alive.expired() && generation == m_state.generation() && done.value_or(false);
    }

    // Not waited for: a hand-off ends the subscriptions from inside the page's own call to
    // window.external, while the page cannot run anything else.
    void unsubscribeClicks(int element) override {
        if (const std::optional<PageState::Place> place = m_state.placeOf(element);
            place && m_channel)
            m_channel->unsubscribe(place->document, place->element);
    }

private:
    void showView(bool moved) {
        GtkWidget* view = m_view.widget();
        const bool show = m_shown && !m_reviving;
        const bool wasShown = gtk_widget_get_visible(view);
        gtk_widget_set_visible(view, show);
        // The page takes the pointer where it shows; and a widget with its own window, once
        // realized, drops the window's shape.
        if (m_control && (show != wasShown || (show && moved)))
            m_host.shapeAgain(m_control);
        if (m_control && show && !wasShown)
            m_host.pageShown(m_control);
    }

    // The page's window.external, read and called while its script waits.
    ExternalRead readExternal(std::uint64_t, const std::u16string& name) override {
        const PageState::Answering answering = m_state.answering();
        return m_client.readExternal(name);
    }
    ScriptValue callExternal(std::uint64_t, const std::u16string& name,
                             const std::vector<ScriptValue>& arguments) override {
        const PageState::Answering answering = m_state.answering();
        return m_client.callExternal(name, arguments);
    }

    // A frame's document arrived: it is on its way already, so a cancel would come too late.
    void frameCommitted(std::uint64_t frame, const std::u16string& uri) override {
        if (const std::optional<int> number = m_state.frameNumber(frame)) {
            m_client.beforeNavigate(*number, uri);
            m_client.navigateComplete(*number, uri);
        }
    }
    void frameLoaded(std::uint64_t frame, const std::u16string& uri) override {
        if (const std::optional<int> number = m_state.frameNumber(frame))
            m_client.documentComplete(*number, uri);
    }
    void linkClicked(std::uint64_t document, std::uint32_t element) override {
        if (const std::optional<int> name = m_state.nameOf(document, element))
            m_client.linkClicked(*name);
    }

    void waitForAnswer() override { m_host.waitForPage(); }

    // FIXME: the view asks about the frames' navigations too and does not say whose they are, so
    // a frame's navigation is also asked about as the top page's (its own BeforeNavigate2 comes
    // from the extension once it has arrived). Cancelling would then stop the frame's navigation.
    // A navigation policy decided in the extension (its send-request signal knows the frame's
    // page, not the frame) or a frame on the navigation action in a later engine would lift it.
    static gboolean onPolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                             WebKitPolicyDecisionType type, gpointer self) {
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
            return FALSE;
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (static_cast<WebEngine*>(self)->m_client.beforeNavigate(0, textOf(uri))) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    }

    static void onLoad(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
        auto* engine = static_cast<WebEngine*>(self);
        const std::u16string uri = textOf(webkit_web_view_get_uri(view));
        if (event == WEBKIT_LOAD_COMMITTED) {
            engine->m_state.documentCommitted();
            engine->m_client.navigateComplete(0, uri);
        } else if (event == WEBKIT_LOAD_FINISHED) {
            engine->m_endsInARow = 0;
            if (std::exchange(engine->m_reviving, false))
                engine->showView(false);
            engine->m_client.documentComplete(0, uri);
        }
    }

    // The web process ended (a crash, the out-of-memory killer): its page is dead, so it is not
    // left on the screen; the first page is loaded again and shown once it has loaded. Nothing
    // else changes: the control sees a new document arrive. A page that ends its web process
    // before it has loaded, kMaxEndsInARow times in a row, is not loaded again (the view stays
    // hidden): loading it for ever would only keep the machine busy.
    static void onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                    gpointer self) {
        auto* engine = static_cast<WebEngine*>(self);
        if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API)
            return;
        engine->m_state.documentCommitted();
        if (engine->m_channel)
            engine->m_channel->pageLost();
        engine->m_reviving = true;
        engine->showView(false);
        if (!engine->m_home.empty() && ++engine->m_endsInARow <= kMaxEndsInARow)
            webkit_web_view_load_uri(engine->m_view.view(), utf16ToUtf8(engine->m_home).c_str());
    }

    // The host sees each key first; what it does not take goes to the page.
    static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
        return static_cast<WebEngine*>(self)->m_client.hostTakesKey(virtualKeyOf(event->keyval))
                   ? TRUE
                   : FALSE;
    }

    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                  WebKitHitTestResult*, gpointer self) {
        // The host shows the menu (that is, none) when it says so.
        return static_cast<WebEngine*>(self)->m_client.hostDecisions().contextMenu ? FALSE : TRUE;
    }

    const WebHost& m_host;
    EngineClient& m_client;
    PageState m_state;
    std::unique_ptr<PageChannel> m_channel;
    // After the channel: the view goes first, and with it the signals that use the channel.
    EngineView m_view;
    GtkWidget* m_layer = nullptr;
    HWND m_control = nullptr;
    RECT m_rect{};
    bool m_shown = false;
    bool m_reviving = false;
    static constexpr int kMaxEndsInARow = 3;
    int m_endsInARow = 0;
    std::u16string m_home;
    // Gone with the engine: a request that waited in a nested loop finds it gone.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace

} // namespace platform::gtk

extern "C" __attribute__((visibility("default"))) void*
tarnwick_make_web_engine(const platform::gtk::WebHost* host, void* client, HWND control) {
    // Known work-arounds for blank pages on some graphics drivers, unless the user chose.
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    return new platform::gtk::WebEngine(
        *host, *static_cast<platform::webbrowser::EngineClient*>(client), control);
}
