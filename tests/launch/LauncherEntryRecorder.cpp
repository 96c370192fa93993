// Records the launcher-entry signals on a session bus: prints "ready" once it listens, then for
// each Update "update ENTRY progress=P visible=0|1", until it is ended.
// Usage: tarnwick-launcher-entry-recorder BUS-ADDRESS

#include <gio/gio.h>
#include <glib-unix.h>

#include <cstdio>

namespace {

void onUpdate(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
              GVariant* parameters, gpointer) {
    const gchar* entry = nullptr;
    GVariant* properties = nullptr;
    g_variant_get(parameters, "(&s@a{sv})", &entry, &properties);
    double progress = -1;
    gboolean visible = FALSE;
    g_variant_lookup(properties, "progress", "d", &progress);
    g_variant_lookup(properties, "progress-visible", "b", &visible);
    std::printf("update %s progress=%.6f visible=%d\n", entry, progress, visible ? 1 : 0);
    std::fflush(stdout);
    g_variant_unref(properties);
}

gboolean quit(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUS-ADDRESS\n", argv[0]);
        return 2;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        argv[1],
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "cannot connect: %s\n", error->message);
        return 1;
    }
    g_dbus_connection_signal_subscribe(bus, nullptr, "com.canonical.Unity.LauncherEntry", "Update",
                                       nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &onUpdate,
                                       nullptr, nullptr);
    // The bus handles its messages in order: once this answer is back, the subscription is on.
    GVariant* id = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "GetId", nullptr, nullptr,
                                               G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (id)
        g_variant_unref(id);
    std::printf("ready\n");
    std::fflush(stdout);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGTERM, &quit, loop);
    g_unix_signal_add(SIGINT, &quit, loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    g_object_unref(bus);
    return 0;
}
