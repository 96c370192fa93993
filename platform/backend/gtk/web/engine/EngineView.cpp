#include "EngineView.h"

#include <dlfcn.h>

namespace platform::gtk {

namespace {

// Scroll bars hidden, as the host's flags ask: the page cannot scroll and shows none.
constexpr char kNoScrollBars[] = "html, body { overflow: hidden !important; } "
                                 "::-webkit-scrollbar { display: none; }";

GObjectRef<WebKitWebContext> makeContext(const std::string& channelAddress) {
    // Cookies and local storage persist in the user's data folder, the cache in the cache
    // folder (GLib's XDG folders: $XDG_DATA_HOME or ~/.local/share, and so on).
    g_autofree gchar* data = g_build_filename(g_get_user_data_dir(), "tarnwick", nullptr);
    g_autofree gchar* cache = g_build_filename(g_get_user_cache_dir(), "tarnwick", nullptr);
    GObjectRef<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
        "base-data-directory", data, "base-cache-directory", cache, nullptr));
    GObjectRef<WebKitWebContext> context(
        webkit_web_context_new_with_website_data_manager(manager.get()));
    g_autofree gchar* cookies = g_build_filename(data, "cookies.sqlite", nullptr);
    webkit_cookie_manager_set_persistent_storage(
        webkit_web_context_get_cookie_manager(context.get()), cookies,
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    webkit_web_context_set_web_extensions_directory(context.get(), webExtensionsFolder().c_str());
    webkit_web_context_set_web_extensions_initialization_user_data(
        context.get(), g_variant_new_string(channelAddress.c_str()));
    return context;
}

// The page is laid out as at 96 dpi whatever the desktop's text scaling: the operator's page is
// made for the panel's 631 x 446 pixels, which do not grow with the text (WebKit zooms the page
// by the font resolution over 96; the zoom level given here takes that back out). The device's
// scale (GDK_SCALE) is not text scaling and stays: the page is drawn sharp at it.
void layOutAt96Dpi(WebKitWebView* view) {
    const gdouble resolution = gdk_screen_get_resolution(gtk_widget_get_screen(GTK_WIDGET(view)));
    webkit_web_view_set_zoom_level(view, resolution > 0 ? 96.0 / resolution : 1.0);
}

} // namespace

std::string webExtensionsFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&webExtensionsFolder), &info) || !info.dli_fname)
        return {};
    g_autofree gchar* folder = g_path_get_dirname(info.dli_fname);
    g_autofree gchar* extensions = g_build_filename(folder, "web-extensions", nullptr);
    return extensions;
}

EngineView::EngineView(const std::string& channelAddress,
                       const webbrowser::HostDecisions& decisions)
    : m_context(makeContext(channelAddress)) {
    GObjectRef<WebKitUserContentManager> content(webkit_user_content_manager_new());
    if (!decisions.scrollBars) {
        WebKitUserStyleSheet* sheet =
            webkit_user_style_sheet_new(kNoScrollBars, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                        WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(content.get(), sheet);
        webkit_user_style_sheet_unref(sheet);
    }
    m_view.reset(GTK_WIDGET(
        g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", m_context.get(),
                                       "user-content-manager", content.get(), nullptr))));
    layOutAt96Dpi(view());
    // And again when the desktop's text scaling changes while the program runs.
    g_signal_connect_object(gtk_settings_get_for_screen(gtk_widget_get_screen(m_view.get())),
                            "notify::gtk-xft-dpi",
                            G_CALLBACK(+[](GObject*, GParamSpec*, gpointer view) {
                                layOutAt96Dpi(WEBKIT_WEB_VIEW(view));
                            }),
                            m_view.get(), GConnectFlags(0));
}

EngineView::~EngineView() {
    gtk_widget_destroy(m_view.get());
}

} // namespace platform::gtk
