/*
 * Runs the program's end of the page channel. start makes a private folder and listen opens a
 * D-Bus server in it; each connection that arrives gets the page object registered (calls go to
 * onMethodCall) and stays in m_peers until it closes. answer refuses calls that do not name
 * m_page, makes a Hello's sender the current connection and hands every other message to the
 * listener. Requests to the extension (elements, subscribe) go to the current connection through
 * ask, which turns the listener's wait until GDBus finishes the call. The destructor closes the
 * peers, stops the server and removes the folder, in that order.
 */
#include "PageChannel.h"

#include "../channel/Channel.h"
#include "../channel/ChannelInterface.h"
#include "../channel/Guarded.h"
#include "platform/base/Utf16.h"

#include <algorithm>
#include <glib/gstdio.h>

namespace platform::gtk {

namespace {

using channel::GVariantRef;
using webbrowser::ExternalRead;
using webbrowser::ScriptValue;

// The string belongs to `child`, so it is converted before `child` drops its reference at the end
// of the function.
std::u16string textOf(GVariant* parameters, gsize index) {
    GVariantRef child(g_variant_get_child_value(parameters, index));
    return utf8ToUtf16(g_variant_get_string(child.get(), nullptr));
}

// Kind::Unknown, and any value the switch does not list, leaves the switch and is sent as
// channel::ReadKind::Unknown.
channel::ReadKind readKind(ExternalRead::Kind kind) {
    switch (kind) {
    case ExternalRead::Kind::Value:
        return channel::ReadKind::Value;
    case ExternalRead::Kind::Callable:
        return channel::ReadKind::Callable;
    case ExternalRead::Kind::Unknown:
        break;
    }
    return channel::ReadKind::Unknown;
}

// Removes the server's folder and what is left in it (its socket).
void removeFolder(const std::string& folder) {
    // Only the folder's own entries are unlinked, and errors are ignored. When the folder cannot
    // be opened, rmdir is still tried.
    if (GDir* dir = g_dir_open(folder.c_str(), 0, nullptr)) {
        while (const char* name = g_dir_read_name(dir)) {
            g_autofree char* path = g_build_filename(folder.c_str(), name, nullptr);
            g_unlink(path);
        }
        g_dir_close(dir);
    }
    g_rmdir(folder.c_str());
}

} // namespace

std::unique_ptr<PageChannel> PageChannel::start(Listener& listener) {
    // A folder only this user can enter (0700), in the user's runtime folder when there is one.
    const char* runtime = g_get_user_runtime_dir();
    // GLib falls back to the user's cache folder when no runtime folder is set, so `runtime` is
    // never empty.
    g_autofree char* pattern = g_build_filename(runtime, "tarnwick-channel-XXXXXX", nullptr);
    // Made in place of the pattern's Xs.
    if (!g_mkdtemp_full(pattern, 0700))
        return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<PageChannel> made(new PageChannel(listener, pattern));
    // Returning here destroys `made`: its destructor finds no server and removes the folder made
    // above.
    if (!made->listen())
        return nullptr;
    return made;
}

PageChannel::PageChannel(Listener& listener, std::string folder)
    : m_listener(listener), m_folder(std::move(folder)) {}

bool PageChannel::listen() {
    // g_dbus_server_new_sync needs a GUID to identify the server; a new one is made for each
    // start.
    g_autofree char* guid = g_dbus_generate_guid();
    // With unix:dir, GDBus makes a socket of its own choosing inside the folder. The exact path is
    // only known from the client address read at the end.
    const std::string listenAt = "unix:dir=" + m_folder;
    GError* error = nullptr;
    m_server.reset(g_dbus_server_new_sync(listenAt.c_str(),
                                          G_DBUS_SERVER_FLAGS_AUTHENTICATION_REQUIRE_SAME_USER,
                                          guid, nullptr, nullptr, &error));
    // When the server is null, `error` is set.
    if (!m_server) {
        g_warning("tarnwick: the page channel cannot listen: %s", error->message);
        g_error_free(error);
        return false;
    }
    // The handler is connected before the server starts, so no connection arrives before it.
    g_signal_connect(m_server.get(), "new-connection", G_CALLBACK(&PageChannel::onNewConnection),
                     this);
    g_dbus_server_start(m_server.get());
    // This is the address the extensions connect to; EngineView passes it to them as their
    // initialisation data.
    m_address = g_dbus_server_get_client_address(m_server.get());
    return true;
}

// Each peer's closed handler is disconnected first, so closing it cannot run onClosed and erase
// from m_peers during this loop. Its object is unregistered before the close, so no call arrives
// for a channel that is going.
PageChannel::~PageChannel() {
    for (Peer& peer : m_peers) {
        g_signal_handler_disconnect(peer.connection.get(), peer.closed);
        g_dbus_connection_unregister_object(peer.connection.get(), peer.registration);
        g_dbus_connection_close(peer.connection.get(), nullptr, nullptr, nullptr);
    }
    m_peers.clear();
    if (m_server) {
        // Disconnected before the stop, so a late new-connection cannot reach a destroyed channel.
        g_signal_handlers_disconnect_by_data(m_server.get(), this);
        g_dbus_server_stop(m_server.get());
        m_server.reset();
    }
    removeFolder(m_folder);
}

gboolean PageChannel::onNewConnection(GDBusServer*, GDBusConnection* connection, gpointer self) {
    return channel::guarded(FALSE, [&] {
        auto& channel = *static_cast<PageChannel*>(self);
        // Static because the registration keeps using the vtable after this call returns.
        static const GDBusInterfaceVTable vtable{&PageChannel::onMethodCall, nullptr, nullptr, {}};
        Peer peer;
        // GDBus keeps the connection only when the handler takes its own reference and returns
        // TRUE. The peer holds that reference.
        peer.connection.reset(G_DBUS_CONNECTION(g_object_ref(connection)));
        peer.registration = g_dbus_connection_register_object(
            connection, channel::kPagePath, channel::channelInterface(channel::kPageInterface),
            &vtable, self, nullptr, nullptr);
        // The handler id is kept so that onClosed and the destructor can disconnect exactly this
        // handler.
        peer.closed =
            g_signal_connect(connection, "closed", G_CALLBACK(&PageChannel::onClosed), self);
        channel.m_peers.push_back(std::move(peer));
        return TRUE;
    });
}

// A web process ended or left: its connection goes.
void PageChannel::onClosed(GDBusConnection* connection, gboolean, GError*, gpointer self) {
    channel::guarded([&] {
        auto& channel = *static_cast<PageChannel*>(self);
        // Cleared so that ask and unsubscribe do not send over a closed connection. Requests wait
        // for the next Hello.
        if (channel.m_current == connection)
            channel.m_current = nullptr;
        auto& peers = channel.m_peers;
        const auto found = std::find_if(peers.begin(), peers.end(), [connection](const Peer& p) {
            return p.connection.get() == connection;
        });
        if (found == peers.end())
            return;
        // Disconnected and unregistered while the connection is still held: erasing the peer drops
        // the reference, which may be the last one.
        g_signal_handler_disconnect(connection, found->closed);
        g_dbus_connection_unregister_object(connection, found->registration);
        peers.erase(found); // may let the connection go
    });
}

void PageChannel::onMethodCall(GDBusConnection* connection, const char*, const char*, const char*,
                               const char* method, GVariant* parameters,
                               GDBusMethodInvocation* invocation, gpointer self) {
    // The invocation keeps its connection, and this handler owns it until it answers: the answer
    // goes out even if the channel went during a nested loop that answering ran (answer() touches
    // nothing of the channel after the listener returns).
    GVariant* reply = channel::guarded<GVariant*>(nullptr, [&] {
        // answer returns a floating GVariant, which the invocation's return sinks. A null result,
        // including a refused page, ends the call with an error instead.
        return static_cast<PageChannel*>(self)->answer(connection, method, parameters);
    });
    if (reply)
        g_dbus_method_invocation_return_value(invocation, reply);
    else
        g_dbus_method_invocation_return_error_literal(
            invocation, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, "not the program's page");
}

GVariant* PageChannel::answer(GDBusConnection* connection, const std::string& method,
                              GVariant* parameters) {
    // Stays 0 if the first child cannot be read, and 0 is refused below.
    guint64 page = 0;
    g_variant_get_child(parameters, 0, "t", &page);
    // Also refuses every message before showsPage is called (m_page is 0 until then).
    if (m_page == 0 || page != m_page)
        return nullptr;
    // The last web process to say Hello becomes the one requests go to. An earlier one stays
    // connected but is not asked anything.
    if (method == "Hello") {
        m_current = connection;
        return g_variant_new("()");
    }
    // The second child is the frame for reads, calls and frame events, and the document for
    // LinkClicked.
    guint64 second = 0;
    g_variant_get_child(parameters, 1, "t", &second);
    // A local reference, so that after the listener returns nothing reads through `this`.
    Listener& listener = m_listener;
    if (method == "ReadExternal") {
        const ExternalRead read = listener.readExternal(second, textOf(parameters, 2));
        // The reply is the read's kind as a number, then the value as (uv). The temporary
        // GVariantRef lives until the end of the statement, so `@` gets a valid reference.
        return g_variant_new("(u@(uv))", static_cast<guint32>(readKind(read.kind)),
                             channel::toVariant(read.value).get());
    }
    if (method == "CallExternal") {
        // The fourth child holds the arguments as a(uv).
        GVariantRef list(g_variant_get_child_value(parameters, 3));
        const std::optional<std::vector<ScriptValue>> arguments =
            channel::fromVariantList(list.get());
        // A call past the channel's bounds is not made: it returns undefined.
        const ScriptValue result =
            arguments ? listener.callExternal(second, textOf(parameters, 2), *arguments)
                      : ScriptValue{};
        return g_variant_new("(@(uv))", channel::toVariant(result).get());
    }
    if (method == "FrameCommitted")
        listener.frameCommitted(second, textOf(parameters, 2));
    else if (method == "FrameLoaded")
        listener.frameLoaded(second, textOf(parameters, 2));
    else if (method == "LinkClicked") {
        // For LinkClicked the third child is the element's number, not a text.
        guint32 element = 0;
        g_variant_get_child(parameters, 2, "u", &element);
        listener.linkClicked(second, element);
    }
    return g_variant_new("()");
}

// `parameters` is a floating reference that this function always consumes, whether the call is
// sent or not.
GVariantRef PageChannel::ask(const char* method, GVariant* parameters, const char* replyType) {
    if (!m_current) {
        // No call will take the floating reference, so it is sunk and released here.
        g_variant_unref(g_variant_ref_sink(parameters));
        return GVariantRef();
    }
    // Shared between the loop below and the call's callback, so it outlives whichever of them ends
    // first.
    struct Pending {
        bool done = false;
        GVariantRef reply;
    };
    // A heap copy of the shared_ptr is the callback's user data. The callback takes it back into a
    // unique_ptr and deletes it.
    auto* pending = new std::shared_ptr<Pending>(std::make_shared<Pending>());
    const std::shared_ptr<Pending> waiting = *pending;
    // GDBus checks the reply against replyType and stops waiting at kAskLimitMs. On any error
    // call_finish returns null, so the reply stays empty.
    g_dbus_connection_call(
        m_current, nullptr, channel::kDocumentPath, channel::kDocumentInterface, method, parameters,
        G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NO_AUTO_START, kAskLimitMs, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::shared_ptr<Pending>> pending(
                static_cast<std::shared_ptr<Pending>*>(data));
            (*pending)->reply.reset(
                g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr));
            (*pending)->done = true;
        },
        pending);
    // GDBus answers every call, with an error at the time limit or when the connection goes.
    while (!waiting->done)
        m_listener.waitForAnswer();
    // An empty reference when the call failed or timed out; the callers turn that into nothing.
    return std::move(waiting->reply);
}

std::optional<PageChannel::Elements> PageChannel::elements() {
    // Sends the page's id. The reply carries the extension's document number and one (number,
    // isLink, href) per element.
    GVariantRef reply =
        ask("Elements", g_variant_new("(t)", static_cast<guint64>(m_page)), "(ta(ubs))");
    if (!reply)
        return std::nullopt;
    Elements out;
    g_autoptr(GVariantIter) iter = nullptr;
    guint64 document = 0;
    // `iter` is allocated here and freed by g_autoptr.
    g_variant_get(reply.get(), "(ta(ubs))", &document, &iter);
    out.document = document;
    guint32 number = 0;
    gboolean isLink = FALSE;
    const char* href = nullptr;
    // `&s` borrows each href from the reply, so it is converted while `reply` still holds it.
    while (g_variant_iter_next(iter, "(ub&s)", &number, &isLink, &href))
        out.elements.push_back({number, isLink != FALSE, utf8ToUtf16(href)});
    return out;
}

// The optional is empty when no answer came. Otherwise it holds the extension's own yes or no.
std::optional<bool> PageChannel::subscribe(std::uint64_t document, std::uint32_t element, bool on) {
    GVariantRef reply = ask("Subscribe",
                            g_variant_new("(ttub)", static_cast<guint64>(m_page),
                                          static_cast<guint64>(document), element, on),
                            "(b)");
    // No answer: the caller cannot tell whether the subscription was made.
    if (!reply)
        return std::nullopt;
    gboolean done = FALSE;
    // Only the extension's boolean decides the result.
    g_variant_get(reply.get(), "(b)", &done);
    return done != FALSE;
}

// Fire and forget: with no current connection the request is dropped. Otherwise no reply type,
// callback or timeout is given.
void PageChannel::unsubscribe(std::uint64_t document, std::uint32_t element) {
    if (!m_current)
        return;
    g_dbus_connection_call(m_current, nullptr, channel::kDocumentPath, channel::kDocumentInterface,
                           "Subscribe",
                           g_variant_new("(ttub)", static_cast<guint64>(m_page),
                                         static_cast<guint64>(document), element, FALSE),
                           nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
}

} // namespace platform::gtk
