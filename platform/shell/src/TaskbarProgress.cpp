#include "platform/shell/TaskbarProgress.h"

#include <gio/gio.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform::shell {

namespace {

constexpr const char* kEntry = "application://org.tarnwick.Login.desktop";
constexpr const char* kPath = "/org/tarnwick/Login";
constexpr auto kInterval = std::chrono::milliseconds(250);

// The session bus, when the session has one: its address in DBUS_SESSION_BUS_ADDRESS, or the
// bus in the user's runtime folder. Nothing is started to have one.
GDBusConnection* sessionBus() {
    static GDBusConnection* const bus = []() -> GDBusConnection* {
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        std::string known = address && *address ? address : "";
        if (known.empty()) {
            const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            std::error_code error;
            if (!runtime || !*runtime ||
                !std::filesystem::exists(std::filesystem::path(runtime) / "bus", error))
                return nullptr;
            known = std::string("unix:path=") + runtime + "/bus";
        }
        GError* failure = nullptr;
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            known.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &failure);
        g_clear_error(&failure);
        return connection; // kept for the program's life
    }();
    return bus;
}

void announce(double progress, bool visible) {
    GDBusConnection* bus = sessionBus();
    if (!bus)
        return;
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&properties, "{sv}", "progress", g_variant_new_double(progress));
    g_variant_builder_add(&properties, "{sv}", "progress-visible", g_variant_new_boolean(visible));
    // Queued for the bus's own thread: the caller does not wait.
    g_dbus_connection_emit_signal(bus, nullptr, kPath, "com.canonical.Unity.LauncherEntry",
                                  "Update", g_variant_new("(sa{sv})", kEntry, &properties),
                                  nullptr);
}

bool g_shown = false;
double g_last = 0;
std::chrono::steady_clock::time_point g_lastTime;

} // namespace

void showTaskbarProgress(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    const auto now = std::chrono::steady_clock::now();
    if (g_shown && fraction < 1 && (fraction <= g_last || now - g_lastTime < kInterval))
        return;
    if (g_shown && fraction >= 1 && g_last >= 1)
        return;
    g_shown = true;
    g_last = fraction;
    g_lastTime = now;
    announce(fraction, true);
}

void hideTaskbarProgress() {
    if (!g_shown)
        return;
    g_shown = false;
    announce(g_last, false);
    // The program may end right after the work: the bus gets what was queued first.
    if (GDBusConnection* bus = sessionBus())
        g_dbus_connection_flush_sync(bus, nullptr, nullptr);
}

} // namespace platform::shell
