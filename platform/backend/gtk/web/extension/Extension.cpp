#include "Extension.h"

#include "../channel/Channel.h"
#include "../channel/ChannelInterface.h"
#include "../channel/Guarded.h"
#include "DocumentWorld.h"
#include "ExternalObject.h"

namespace platform::gtk::extension {

namespace {

using channel::GVariantRef;

// The program's world: named, so that the program's own checks could tell it apart; new for
// every web process.
constexpr char kWorldName[] = "tarnwick";

WebKitFrame* mainFrameOf(WebKitWebExtension* extension, guint64 pageId) {
    WebKitWebPage* page = webkit_web_extension_get_page(extension, pageId);
    if (!page)
        return nullptr;
    // The page's main frame has no other getter in this version of the extension interface.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return webkit_web_page_get_main_frame(page);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

GVariant* elementsReply(std::uint64_t document, const std::vector<DocumentWorld::Element>& list) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ubs)"));
    for (const DocumentWorld::Element& element : list)
        g_variant_builder_add(&builder, "(ubs)", element.number, element.isLink,
                              element.href.c_str());
    return g_variant_new("(ta(ubs))", static_cast<guint64>(document), &builder);
}

} // namespace

Extension::Extension(WebKitWebExtension* extension, const char* address)
    : m_extension(extension), m_world(webkit_script_world_new_with_name(kWorldName)) {
    GError* error = nullptr;
    m_connection.reset(g_dbus_connection_new_for_address_sync(
        address, G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT, nullptr, nullptr, &error));
    if (!m_connection) {
        // Pages then see no window.external: nothing could answer it.
        g_warning("tarnwick: the program's channel cannot be reached: %s", error->message);
        g_error_free(error);
        return;
    }
    static const GDBusInterfaceVTable vtable{&Extension::onMethodCall, nullptr, nullptr, {}};
    g_dbus_connection_register_object(m_connection.get(), channel::kDocumentPath,
                                      channel::channelInterface(channel::kDocumentInterface),
                                      &vtable, this, nullptr, nullptr);
    g_signal_connect(extension, "page-created", G_CALLBACK(&Extension::onPageCreated), this);
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                     G_CALLBACK(&Extension::onWindowObjectCleared), this);
}

GVariantRef Extension::ask(const char* method, GVariant* parameters, const char* replyType) {
    if (!m_connection) {
        g_variant_unref(g_variant_ref_sink(parameters));
        return GVariantRef();
    }
    // No time limit: the program's answer may include a whole hand-off (a download on a slow
    // line), and page script waits for it as it would for the original control.
    GError* error = nullptr;
    GVariantRef reply(g_dbus_connection_call_sync(
        m_connection.get(), nullptr, channel::kPagePath, channel::kPageInterface, method,
        parameters, G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NO_AUTO_START, G_MAXINT, nullptr,
        &error));
    if (error) {
        // The page then reads undefined; the program's side says why.
        g_warning("tarnwick: the program did not answer %s: %s", method, error->message);
        g_error_free(error);
    }
    return reply;
}

void Extension::tell(const char* method, GVariant* parameters, Flush flush) {
    if (!m_connection) {
        g_variant_unref(g_variant_ref_sink(parameters));
        return;
    }
    // Without a callback the call expects no reply.
    g_dbus_connection_call(m_connection.get(), nullptr, channel::kPagePath, channel::kPageInterface,
                           method, parameters, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1,
                           nullptr, nullptr, nullptr);
    if (flush == Flush::Yes)
        g_dbus_connection_flush_sync(m_connection.get(), nullptr, nullptr);
}

void Extension::onPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer self) {
    channel::guarded([&] {
        static_cast<Extension*>(self)->tell(
            "Hello", g_variant_new("(t)", static_cast<guint64>(webkit_web_page_get_id(page))));
    });
}

// A frame's new document: window.external is defined in it before any of its scripts runs; a
// frame other than the top one is reported with its committed address, and its load event will
// be (the top page's come from the view in the program).
void Extension::onWindowObjectCleared(WebKitScriptWorld*, WebKitWebPage* page, WebKitFrame* frame,
                                      gpointer self) {
    channel::guarded([&] {
        auto& extension = *static_cast<Extension*>(self);
        const std::uint64_t pageId = webkit_web_page_get_id(page);
        defineExternal(extension, frame, pageId);
        if (webkit_frame_is_main_frame(frame))
            return;
        const std::uint64_t frameId = webkit_frame_get_id(frame);
        const std::string uri =
            channel::validUtf8(webkit_frame_get_uri(frame), channel::kMaxUriBytes);
        extension.tell("FrameCommitted", g_variant_new("(tts)", static_cast<guint64>(pageId),
                                                       static_cast<guint64>(frameId), uri.c_str()));
        DocumentWorld(extension, frame, pageId).watchLoad(frameId, uri);
    });
}

void Extension::onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                             const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self) {
    GVariant* reply = channel::guarded<GVariant*>(
        nullptr, [&] { return static_cast<Extension*>(self)->answer(method, parameters); });
    if (reply)
        g_dbus_method_invocation_return_value(invocation, reply);
    else
        g_dbus_method_invocation_return_error_literal(invocation, G_DBUS_ERROR, G_DBUS_ERROR_FAILED,
                                                      "no such page");
}

GVariant* Extension::answer(const char* method, GVariant* parameters) {
    const std::string name = method;
    guint64 pageId = 0;
    g_variant_get_child(parameters, 0, "t", &pageId);
    WebKitFrame* frame = mainFrameOf(m_extension, pageId);
    if (!frame)
        return nullptr;
    DocumentWorld world(*this, frame, pageId);
    if (name == "Elements") {
        const auto list = world.elements();
        return elementsReply(world.document(), list);
    }
    if (name == "Subscribe") {
        guint64 document = 0;
        guint32 element = 0;
        gboolean on = FALSE;
        g_variant_get(parameters, "(ttub)", &pageId, &document, &element, &on);
        return g_variant_new("(b)", world.subscribe(document, element, on));
    }
    return nullptr;
}

} // namespace platform::gtk::extension

// The web process's entry point: the program's channel address is the initialisation data. The
// extension object is made once and kept for the process's life (WebKit never unloads it).
extern "C" G_MODULE_EXPORT void
webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                               const GVariant* data) {
    GVariant* address = const_cast<GVariant*>(data);
    if (!address || !g_variant_is_of_type(address, G_VARIANT_TYPE_STRING))
        return;
    static platform::gtk::extension::Extension* const one =
        new platform::gtk::extension::Extension(extension, g_variant_get_string(address, nullptr));
    (void)one;
}
