#pragma once

// The program's end of the private channel to its extension in the engine's web processes: a
// peer-to-peer D-Bus server on the program's main loop, in a folder only this user can enter,
// taking only connections of this user. Its address is the extensions' initialisation data.
// Each web process that shows the page says so (Hello); the program's requests go to the last
// one that did.

#include "../channel/ScriptValueCodec.h"
#include "PageState.h"

#include <gio/gio.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gtk {

class PageChannel {
public:
    // What the page's messages become. Reads and calls are answered when the listener returns
    // (it may run nested loops meanwhile); the rest is not answered.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual webbrowser::ExternalRead readExternal(std::uint64_t frame,
                                                      const std::u16string& name) = 0;
        virtual webbrowser::ScriptValue
        callExternal(std::uint64_t frame, const std::u16string& name,
                     const std::vector<webbrowser::ScriptValue>& arguments) = 0;
        virtual void frameCommitted(std::uint64_t frame, const std::u16string& uri) = 0;
        virtual void frameLoaded(std::uint64_t frame, const std::u16string& uri) = 0;
        virtual void linkClicked(std::uint64_t document, std::uint32_t element) = 0;
        // One turn of the thread's wait while a request to the page is being answered.
        virtual void waitForAnswer() = 0;
    };

    // Listening, or nothing when no server could be started (then pages get no window.external).
    static std::unique_ptr<PageChannel> start(Listener& listener);
    ~PageChannel();
    PageChannel(const PageChannel&) = delete;
    PageChannel& operator=(const PageChannel&) = delete;

    const std::string& address() const { return m_address; }
    // The engine's page: messages about other pages are refused.
    void showsPage(std::uint64_t page) { m_page = page; }
    // The web process that showed the page ended: requests wait for the next one.
    void pageLost() { m_current = nullptr; }

    struct Elements {
        std::uint64_t document = 0;
        std::vector<PageState::PageElement> elements;
    };
    // Requests to the extension, each waited for through the listener (at most kAskLimitMs);
    // nothing when no web process shows the page, or it does not answer in time.
    std::optional<Elements> elements();
    std::optional<bool> subscribe(std::uint64_t document, std::uint32_t element, bool on);
    // Not waited for.
    void unsubscribe(std::uint64_t document, std::uint32_t element);

    static constexpr int kAskLimitMs = 5000;

private:
    struct Peer {
        GObjectRef<GDBusConnection> connection;
        guint registration = 0;
        gulong closed = 0;
    };

    PageChannel(Listener& listener, std::string folder);
    bool listen();
    channel::GVariantRef ask(const char* method, GVariant* parameters, const char* replyType);
    static gboolean onNewConnection(GDBusServer*, GDBusConnection* connection, gpointer self);
    static void onClosed(GDBusConnection* connection, gboolean, GError*, gpointer self);
    static void onMethodCall(GDBusConnection* connection, const char*, const char*, const char*,
                             const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);
    GVariant* answer(GDBusConnection* connection, const std::string& method, GVariant* parameters);

    Listener& m_listener;
    std::string m_folder;
    std::string m_address;
    GObjectRef<GDBusServer> m_server;
    std::vector<Peer> m_peers;
    GDBusConnection* m_current = nullptr;
    std::uint64_t m_page = 0;
};

} // namespace platform::gtk
