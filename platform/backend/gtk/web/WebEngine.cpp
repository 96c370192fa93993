// The web engine of the browser control on WebKitGTK, a module of its own so that the login
// window's start never waits for the engine's libraries: the GTK backend loads it once the
// program's first frame is out. The program and its pages talk only through the program's own
// URI scheme (page.js): window.external, the pages' reports and the commands to the top page.
// The program runs no script in a page itself, so no JavaScript engine starts in this process.

#include "platform/backend/gtk/WebHost.h"
#include "platform/webbrowser/Engine.h"
#include "tools/common/EmbeddedFiles.h"

#include <chrono>
#include <cstdlib>
#include <gtk/gtk.h>
#include <json/json.h>
#include <libsoup/soup.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <webkit2/webkit2.h>

TARNWICK_DECLARE_EMBEDDED_FILES(web_engine)

namespace {

using platform::gtk::WebHost;
using platform::webbrowser::EngineClient;
using platform::webbrowser::ExternalRead;
using platform::webbrowser::ScriptValue;

constexpr char kScheme[] = "tarnwick-external";
// How long the program waits for the page to answer a command (a page that hangs gives nothing).
constexpr auto kAskLimit = std::chrono::seconds(5);

std::string utf8(const std::u16string& text) {
    g_autofree gchar* out =
        g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.c_str()),
                        static_cast<glong>(text.size()), nullptr, nullptr, nullptr);
    return out ? out : "";
}

std::u16string utf16(const char* text) {
    if (!text)
        return {};
    glong length = 0;
    g_autofree gunichar2* out = g_utf8_to_utf16(text, -1, nullptr, &length, nullptr);
    return out ? std::u16string(reinterpret_cast<const char16_t*>(out),
                                static_cast<std::size_t>(length))
               : std::u16string{};
}

Json::Value toWire(const ScriptValue& value) {
    Json::Value wire(Json::objectValue);
    switch (value.kind) {
    case ScriptValue::Kind::Null:
        wire["t"] = "n";
        break;
    case ScriptValue::Kind::Boolean:
        wire["t"] = "b";
        wire["v"] = value.boolean;
        break;
    case ScriptValue::Kind::Number:
        wire["t"] = "d";
        wire["v"] = value.number;
        break;
    case ScriptValue::Kind::String:
        wire["t"] = "s";
        wire["v"] = utf8(value.text);
        break;
    case ScriptValue::Kind::Undefined:
        wire["t"] = "u";
        break;
    }
    return wire;
}

ScriptValue fromWire(const Json::Value& wire) {
    const std::string kind = wire.isObject() ? wire.get("t", "u").asString() : "u";
    if (kind == "n")
        return ScriptValue::null();
    if (kind == "b")
        return ScriptValue::booleanValue(wire["v"].asBool());
    if (kind == "d")
        return ScriptValue::numberValue(wire["v"].asDouble());
    if (kind == "s")
        return ScriptValue::string(utf16(wire["v"].asCString()));
    return {};
}

std::string query(const char* uri, const char* key) {
    g_autoptr(GUri) parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED_QUERY, nullptr);
    const char* raw = parsed ? g_uri_get_query(parsed) : nullptr;
    if (!raw)
        return {};
    g_autoptr(GHashTable) fields = g_uri_parse_params(raw, -1, "&", G_URI_PARAMS_NONE, nullptr);
    const char* value =
        fields ? static_cast<const char*>(g_hash_table_lookup(fields, key)) : nullptr;
    return value ? value : "";
}

class WebEngine final : public platform::webbrowser::Engine {
public:
    WebEngine(const WebHost& host, EngineClient& client, HWND control)
        : m_host(host), m_client(client) {
        makeView();
        placed(control, false);
    }

    ~WebEngine() override {
        if (m_listener)
            g_object_unref(m_listener);
        if (m_view)
            gtk_widget_destroy(m_view);
    }

    void navigate(const std::u16string& url) override {
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_view), utf8(url).c_str());
    }

    // The view lies at the control's place in its top-level window, and shows when it does.
    void placed(HWND control, bool shown) override {
        RECT rect{};
        bool onScreen = false;
        if (!m_host.placeOf(control, &rect, &onScreen))
            return;
        if (!m_layer)
            m_layer = m_host.nativeLayer(control);
        if (!m_layer)
            return;
        const bool moved = !(rect == m_rect);
        m_rect = rect;
        if (!gtk_widget_get_parent(m_view))
            gtk_fixed_put(GTK_FIXED(m_layer), m_view, rect.left, rect.top);
        else
            gtk_fixed_move(GTK_FIXED(m_layer), m_view, rect.left, rect.top);
        gtk_widget_set_size_request(m_view, rect.right - rect.left, rect.bottom - rect.top);
        const bool wasShown = gtk_widget_get_visible(m_view);
        gtk_widget_set_visible(m_view, shown);
        // The page takes the pointer where it shows; and a widget with its own window, once
        // realized, drops the window's shape.
        if (shown != wasShown || (shown && moved))
            m_host.shapeAgain(control);
    }

    // Elements are named to the control by numbers of the engine's own, never used twice: the
    // page numbers its elements from 1 in every document.
    std::vector<platform::webbrowser::ElementInfo> elements() override {
        Json::Value command(Json::objectValue);
        command["op"] = "elements";
        const Json::Value list = ask(command);
        std::vector<platform::webbrowser::ElementInfo> out;
        if (!list.isArray())
            return out;
        for (const Json::Value& element : list) {
            if (!element.isObject() || !element["id"].isInt())
                continue;
            const int pageId = element["id"].asInt();
            auto [named, fresh] = m_names.try_emplace(pageId, 0);
            if (fresh) {
                named->second = ++m_lastName;
                m_pageIds[named->second] = {m_document, pageId};
            }
            const Json::Value& href = element["href"];
            out.push_back({named->second, element["link"].isBool() && element["link"].asBool(),
                           utf16(href.isString() ? href.asCString() : "")});
        }
        return out;
    }

    bool subscribeClicks(int element) override {
        const auto command = subscription(element, true);
        if (command.isNull())
            return false;
        const Json::Value answer = ask(command);
        return answer.isBool() && answer.asBool();
    }

    // Not waited for: a hand-off ends the subscriptions from inside the page's own call to
    // window.external, while the page cannot run anything else.
    void unsubscribeClicks(int element) override {
        const auto command = subscription(element, false);
        if (!command.isNull())
            send(command, Answer::NotWanted);
    }

private:
    // FIXME: the page's own pixels in a colour-keyed window's key colour show as they are: the
    // window model keys out only what it draws itself, and the view draws straight into the
    // window. Keying them out too would take the view drawn offscreen (a GDK offscreen window
    // with its embedder, the pointer passed through the embedder's signals) and its surface
    // drawn into the window with the key colour cleared, on every page frame: a copy and a scan
    // of the whole page per frame, and the engine's direct drawing path lost. A filter in the
    // page (an SVG colour key on the root element) would not reach the canvas's background and
    // changes how pages lay out fixed elements.
    void makeView() {
        // Cookies and local storage persist in the user's data folder, the cache in the cache
        // folder (GLib's XDG folders: $XDG_DATA_HOME or ~/.local/share, and so on).
        g_autofree gchar* data = g_build_filename(g_get_user_data_dir(), "tarnwick", nullptr);
        g_autofree gchar* cache = g_build_filename(g_get_user_cache_dir(), "tarnwick", nullptr);
        WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
            "base-data-directory", data, "base-cache-directory", cache, nullptr);
        m_context = webkit_web_context_new_with_website_data_manager(manager);
        g_object_unref(manager);
        g_autofree gchar* cookies = g_build_filename(data, "cookies.sqlite", nullptr);
        webkit_cookie_manager_set_persistent_storage(
            webkit_web_context_get_cookie_manager(m_context), cookies,
            WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
        webkit_web_context_register_uri_scheme(m_context, kScheme, &WebEngine::onExternal, this,
                                               nullptr);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(
            webkit_web_context_get_security_manager(m_context), kScheme);

        WebKitUserContentManager* content = webkit_user_content_manager_new();
        const EmbeddedFile* page = web_engine::findEmbeddedFile("page.js");
        const std::string script = page ? std::string(page->bytes) : std::string();
        WebKitUserScript* userScript =
            webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, userScript);
        webkit_user_script_unref(userScript);
        const platform::webbrowser::HostDecisions decisions = m_client.hostDecisions();
        if (!decisions.scrollBars) {
            WebKitUserStyleSheet* sheet =
                webkit_user_style_sheet_new("html, body { overflow: hidden !important; } "
                                            "::-webkit-scrollbar { display: none; }",
                                            WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
            webkit_user_content_manager_add_style_sheet(content, sheet);
            webkit_user_style_sheet_unref(sheet);
        }

        m_view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", m_context,
                                         "user-content-manager", content, nullptr));
        g_object_unref(content);
        g_object_ref_sink(m_view);
        g_signal_connect(m_view, "decide-policy", G_CALLBACK(&WebEngine::onPolicy), this);
        g_signal_connect(m_view, "load-changed", G_CALLBACK(&WebEngine::onLoad), this);
        g_signal_connect(m_view, "context-menu", G_CALLBACK(&WebEngine::onContextMenu), this);
        g_signal_connect(m_view, "key-press-event", G_CALLBACK(&WebEngine::onKey), this);
    }

    // The command for an element of the current document; null for one of an earlier document.
    Json::Value subscription(int element, bool on) const {
        const auto found = m_pageIds.find(element);
        if (found == m_pageIds.end() || found->second.first != m_document)
            return Json::Value();
        Json::Value command(Json::objectValue);
        command["op"] = "subscribe";
        command["id"] = found->second.second;
        command["on"] = on;
        return command;
    }

    // The top page's script keeps one request to the program's URI scheme waiting (/listen);
    // commands go to it as that request's answer, and the page answers each with a request of
    // its own (/answer). So the program never runs script in the page itself, and asks nothing
    // of a page without the script.
    enum class Answer { Wanted, NotWanted };
    int send(Json::Value command, Answer answer = Answer::Wanted) {
        command["n"] = ++m_lastCommand;
        if (answer == Answer::Wanted)
            m_awaited.insert(m_lastCommand);
        else
            command["quiet"] = true;
        m_commands.append(command);
        deliver();
        return m_lastCommand;
    }

    void deliver() {
        if (!m_listener || m_commands.empty())
            return;
        WebKitURISchemeRequest* listener = std::exchange(m_listener, nullptr);
        finish(listener, Json::FastWriter().write(m_commands));
        g_object_unref(listener);
        m_commands = Json::Value(Json::arrayValue);
    }

    // Sends the command and waits (in the main loop, at most kAskLimit) for the page's answer;
    // null when the page has no script listening, does not answer in time, or is waiting for
    // the program to answer one of its own calls (it could not answer before that).
    Json::Value ask(const Json::Value& command) {
        // While the page waits for the program to answer its own call, it answers nothing.
        if (!m_listening || m_answeringPage > 0)
            return Json::Value();
        const int n = send(command);
        const auto deadline = std::chrono::steady_clock::now() + kAskLimit;
        // Something wakes the loop at the limit even when nothing else happens.
        const guint wake = g_timeout_add(
            static_cast<guint>(
                std::chrono::duration_cast<std::chrono::milliseconds>(kAskLimit).count()),
            [](gpointer) { return G_SOURCE_REMOVE; }, nullptr);
        while (!m_answers.contains(n) && m_listening && std::chrono::steady_clock::now() < deadline)
            g_main_context_iteration(nullptr, TRUE);
        if (std::chrono::steady_clock::now() < deadline)
            g_source_remove(wake);
        m_awaited.erase(n); // an answer that comes later is dropped
        const auto found = m_answers.find(n);
        if (found == m_answers.end())
            return Json::Value();
        Json::Value answer = std::move(found->second);
        m_answers.erase(found);
        return answer;
    }

    // A new top document: what was waiting for the old one goes.
    void documentChanged() {
        m_listening = false;
        m_commands = Json::Value(Json::arrayValue);
        m_answers.clear();
        m_awaited.clear();
        m_names.clear();
        ++m_document;
        if (WebKitURISchemeRequest* listener = std::exchange(m_listener, nullptr)) {
            finish(listener, "{\"stop\":true}"); // the old document listens no more
            g_object_unref(listener);
        }
    }

    static gboolean onPolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                             WebKitPolicyDecisionType type, gpointer self) {
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
            return FALSE;
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (static_cast<WebEngine*>(self)->m_client.beforeNavigate(0, utf16(uri))) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    }

    static void onLoad(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
        auto* engine = static_cast<WebEngine*>(self);
        const std::u16string uri = utf16(webkit_web_view_get_uri(view));
        if (event == WEBKIT_LOAD_COMMITTED) {
            engine->documentChanged();
            engine->m_client.navigateComplete(0, uri);
        } else if (event == WEBKIT_LOAD_FINISHED)
            engine->m_client.documentComplete(0, uri);
    }

    // The host sees each key first; what it does not take goes to the page.
    static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
        const guint32 unicode = gdk_keyval_to_unicode(event->keyval);
        unsigned key = unicode >= 'a' && unicode <= 'z' ? unicode - 32 : unicode;
        switch (event->keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            key = 0x0D;
            break;
        case GDK_KEY_Escape:
            key = 0x1B;
            break;
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab:
            key = 0x09;
            break;
        default:
            break;
        }
        return static_cast<WebEngine*>(self)->m_client.hostTakesKey(key) ? TRUE : FALSE;
    }

    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                  WebKitHitTestResult*, gpointer self) {
        // The host shows the menu (that is, none) when it says so.
        return static_cast<WebEngine*>(self)->m_client.hostDecisions().contextMenu ? FALSE : TRUE;
    }

    // A report a frame's page sends: its arrival, its load (neither waited for), a link's click.
    void report(const std::string& text) {
        Json::Value message;
        if (!Json::Reader().parse(text, message) || !message.isObject())
            return;
        auto member = [&message](const char* key) {
            const Json::Value& value = message[key];
            return value.isString() ? value.asString() : std::string();
        };
        const std::string kind = member("kind");
        if (kind == "click") {
            const Json::Value& id = message["id"];
            const auto name = id.isInt() ? m_names.find(id.asInt()) : m_names.end();
            if (name != m_names.end())
                m_client.linkClicked(name->second);
            return;
        }
        const std::string token = member("frame");
        auto found = m_frames.find(token);
        if (found == m_frames.end())
            found = m_frames.emplace(token, ++m_nextFrame).first;
        const std::u16string url = utf16(member("url").c_str());
        // A frame's page tells of itself once it is on its way: a cancel comes too late for it.
        if (kind == "before")
            m_client.beforeNavigate(found->second, url);
        else if (kind == "committed")
            m_client.navigateComplete(found->second, url);
        else if (kind == "complete")
            m_client.documentComplete(found->second, url);
    }

    // window.external, answered while the page's script waits.
    static void onExternal(WebKitURISchemeRequest* request, gpointer self) {
        auto* engine = static_cast<WebEngine*>(self);
        const char* uri = webkit_uri_scheme_request_get_uri(request);
        const char* path = webkit_uri_scheme_request_get_path(request);
        const std::u16string name = utf16(query(uri, "name").c_str());
        const std::string route = path ? path : "";
        if (route == "/listen") {
            if (WebKitURISchemeRequest* older = std::exchange(engine->m_listener, nullptr)) {
                finish(older, "[]");
                g_object_unref(older);
            }
            engine->m_listener = WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request));
            engine->m_listening = true;
            engine->deliver();
            return;
        }
        if (route == "/report" || route == "/answer") {
            // Answered at once and empty; what it carried is handled after that, since handling
            // a report may run the program's loop for a while.
            const std::string text = query(uri, route == "/report" ? "m" : "v");
            const int n = std::atoi(query(uri, "n").c_str());
            finish(request, "{}");
            if (route == "/report") {
                engine->report(text);
            } else if (engine->m_awaited.contains(n)) {
                Json::Value value;
                Json::Reader().parse(text, value);
                engine->m_answers[n] = value;
            }
            return;
        }
        Json::Value answer(Json::objectValue);
        ++engine->m_answeringPage;
        if (path && std::string(path) == "/read") {
            const ExternalRead read = engine->m_client.readExternal(name);
            answer["kind"] = read.kind == ExternalRead::Kind::Value      ? "value"
                             : read.kind == ExternalRead::Kind::Callable ? "callable"
                                                                         : "unknown";
            if (read.kind == ExternalRead::Kind::Value)
                answer["value"] = toWire(read.value);
        } else if (path && std::string(path) == "/call") {
            Json::Value arguments;
            std::vector<ScriptValue> values;
            if (Json::Reader().parse(query(uri, "args"), arguments) && arguments.isArray())
                for (const Json::Value& argument : arguments)
                    values.push_back(fromWire(argument));
            answer["value"] = toWire(engine->m_client.callExternal(name, values));
        }
        --engine->m_answeringPage;
        finish(request, Json::FastWriter().write(answer));
    }

    static void finish(WebKitURISchemeRequest* request, const std::string& body) {
        GInputStream* stream = g_memory_input_stream_new_from_data(
            g_strdup(body.c_str()), static_cast<gssize>(body.size()), g_free);
        WebKitURISchemeResponse* response =
            webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
        webkit_uri_scheme_response_set_content_type(response, "application/json");
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
        // Every request is a question of its own: none is answered from a cache.
        soup_message_headers_append(headers, "Cache-Control", "no-store");
        webkit_uri_scheme_response_set_http_headers(response, headers);
        webkit_uri_scheme_request_finish_with_response(request, response);
        g_object_unref(response);
        g_object_unref(stream);
    }

    const WebHost& m_host;
    EngineClient& m_client;
    WebKitWebContext* m_context = nullptr;
    GtkWidget* m_view = nullptr;
    GtkWidget* m_layer = nullptr;
    RECT m_rect{};
    std::map<std::string, int> m_frames;
    int m_nextFrame = 0;
    // The top page's waiting request, whether its script listens, the commands not delivered
    // yet and the answers not taken yet.
    WebKitURISchemeRequest* m_listener = nullptr;
    bool m_listening = false;
    Json::Value m_commands{Json::arrayValue};
    std::map<int, Json::Value> m_answers;
    std::set<int> m_awaited;
    int m_lastCommand = 0;
    // How many of the page's own calls are being answered now (nested loops can stack them).
    int m_answeringPage = 0;
    // The elements' names: the current document's page numbers to the engine's, and the
    // engine's to their document and page number.
    int m_document = 0;
    std::map<int, int> m_names;
    std::map<int, std::pair<int, int>> m_pageIds;
    int m_lastName = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void*
tarnwick_make_web_engine(const WebHost* host, void* client, HWND control) {
    // Known work-arounds for blank pages on some graphics drivers, unless the user chose.
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    return new WebEngine(*host, *static_cast<EngineClient*>(client), control);
}
