// The program's entry: the platform's start (locale, resources, the web browser control,
// display), then the application object's run. The exit code is that of the first quit request, 0
// when none was made.

#include "app/LoginApp.h"

#include "res/ResourceTable.h"

#include "platform/backend/gtk/GtkBackend.h"
#include "platform/kernel/Resources.h"
#include "platform/user/MessageLoop.h"
#include "platform/webbrowser/Html.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main() {
    std::setlocale(LC_ALL, "");
    platform::registerResourceModule(tarnwickResources());
    platform::webbrowser::registerWebBrowserControl();
    // The windows need an X display. On a Wayland session the program runs through XWayland,
    // which the session names in DISPLAY.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::fprintf(stderr, wayland && *wayland
                                 ? "tarnwick-login: this Wayland session offers no X display "
                                   "(XWayland), which the program needs\n"
                                 : "tarnwick-login: no display to show the window on: start it "
                                   "from a desktop session (DISPLAY is not set)\n");
        return 1;
    }
    if (!platform::gtk::installGtkBackend()) {
        std::fprintf(stderr, "tarnwick-login: cannot open the X display \"%s\"\n", display);
        return 1;
    }
    theApp.InitInstance();
    return platform::user::pendingQuit().value_or(0);
}
