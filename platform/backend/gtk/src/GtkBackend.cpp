#include "platform/backend/gtk/GtkBackend.h"

#include "GtkWindows.h"
#include "platform/backend/NullBackend.h"
#include "platform/gdi/FontSetup.h"
#include "platform/user/Backend.h"
#include "platform/user/Screen.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <utility>

namespace platform::gtk {

namespace {

// The model on the display: its loops wait in the GTK main loop, its top-level windows are
// GtkWindows, its timer a GLib timeout. What is left out here does nothing.
class GtkBackend : public platform::NullBackend {
public:
    std::uint64_t showMessageBox(const MessageBoxRequest& request,
                                 std::function<void(int)> answered) override {
        return platform::gtk::showMessageBox(request, std::move(answered));
    }
    void closeMessageBox(std::uint64_t box) override { platform::gtk::closeMessageBox(box); }

    // Turns of the GTK main loop, which delivers input to the model as the policy says.
    bool wait(InputPolicy policy, WaitFor until) override { return waitOnDisplay(policy, until); }

    void startTimer(DWORD milliseconds) override {
        stopTimer();
        m_timer = g_timeout_add(milliseconds, &GtkBackend::timerRanOut, this);
    }

    void stopTimer() override {
        if (m_timer)
            g_source_remove(m_timer);
        m_timer = 0;
    }

    // A window's GtkWindow is made when it first shows.
    void windowCreated(HWND) override {}
    void windowDestroyed(HWND window) override { presentDestroyed(window); }
    void windowPlaced(HWND window, const RECT& rect, HWND above) override {
        presentPlaced(window, rect, above);
    }
    void windowShown(HWND window) override { presentShown(window); }
    void windowHidden(HWND window) override { presentHidden(window); }
    void windowMinimised(HWND window) override { presentMinimised(window); }
    void pictureChanged(HWND window, std::uint64_t serial, const RECT& damaged) override {
        presentPicture(window, serial, damaged);
    }
    void textChanged(HWND window, const std::u16string& text) override {
        presentTitle(window, text);
    }
    void iconChanged(HWND window, HICON__* icon) override { presentIcon(window, icon); }
    void pointerShapeChanged(PointerShape shape) override {
        setPointerShape(shape == PointerShape::Hand   ? "pointer"
                        : shape == PointerShape::Busy ? "wait"
                                                      : "default");
    }

private:
    static gboolean timerRanOut(gpointer self) {
        static_cast<GtkBackend*>(self)->m_timer = 0;
        platform::user::timerExpired();
        return G_SOURCE_REMOVE;
    }

    guint m_timer = 0;
};

int (*g_previousErrorHandler)(Display*, XErrorEvent*) = nullptr;

// A window another program destroyed (a close by xdotool, a killed frame) may still be named by
// requests already on their way: such errors are expected and must not end the program. Every
// other error goes to GDK's own handler.
int ignoreVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        return 0;
    return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

} // namespace

bool installGtkBackend() {
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr))
        return false;
    g_previousErrorHandler = XSetErrorHandler(&ignoreVanishedWindows);
    // Before the first window shows, its dialog measures its font and GTK loads its theme for the
    // first GtkWindow. Both take milliseconds: the font configuration is read in the background
    // while the theme loads here, instead of one after the other.
    platform::gdi::startFontSetup();
    gtk_settings_get_default();
    GdkRectangle area{0, 0, 1920, 1080};
    GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
    if (!monitor)
        monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
    if (monitor)
        gdk_monitor_get_geometry(monitor, &area);
    platform::user::setScreen(area.width, area.height);
    // On a dense screen (GDK_SCALE=2, or the desktop's own scale) the windows' pictures are kept at
    // the screen's pixels, so that the artwork is drawn from its high-resolution twins.
    platform::user::setDeviceScale(monitor ? gdk_monitor_get_scale_factor(monitor) : 1);
    followMonitors();
    static GtkBackend backend;
    platform::user::installBackend(backend);
    followInputPolicies();
    installWebEngine();
    return true;
}

} // namespace platform::gtk
