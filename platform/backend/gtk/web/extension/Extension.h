#pragma once

// The program's extension in one of the engine's web processes: it connects to the program's
// private channel, defines window.external in every frame, tells the program of the frames'
// documents, and walks the top document and reports its links' clicks for the program, from a
// script world of its own. It lives as long as the web process.

#include "../channel/ScriptValueCodec.h"

#include <cstdint>
#include <string>
#include <webkit2/webkit-web-extension.h>

namespace platform::gtk::extension {

class Extension {
public:
    Extension(WebKitWebExtension* extension, const char* address);
    Extension(const Extension&) = delete;
    Extension& operator=(const Extension&) = delete;

    // A call to the program that page script waits for; null when the program cannot be reached
    // or refuses it.
    channel::GVariantRef ask(const char* method, GVariant* parameters, const char* replyType);
    // A message to the program that nothing waits for. A flushed one is on its way to the program
    // before this returns (a click that leaves the page still arrives).
    enum class Flush { No, Yes };
    void tell(const char* method, GVariant* parameters, Flush flush = Flush::No);

    WebKitScriptWorld* ownWorld() const { return m_world.get(); }
    // A number for a new document of the program's own world, never given twice.
    std::uint64_t nextDocument() { return ++m_lastDocument; }

private:
    static void onPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer self);
    static void onWindowObjectCleared(WebKitScriptWorld*, WebKitWebPage* page, WebKitFrame* frame,
                                      gpointer self);
    static void onMethodCall(GDBusConnection*, const char* sender, const char* path,
                             const char* interface, const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);
    GVariant* answer(const char* method, GVariant* parameters);

    WebKitWebExtension* m_extension;
    GObjectRef<GDBusConnection> m_connection;
    GObjectRef<WebKitScriptWorld> m_world;
    std::uint64_t m_lastDocument = 0;
};

} // namespace platform::gtk::extension
