#include "GtkWindows.h"

#include "platform/backend/gtk/WebHost.h"
#include "platform/user/Windows.h"
#include "platform/webbrowser/Engine.h"

#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace platform::gtk {

namespace {

_GtkWidget* nativeLayer(HWND control) {
    return nativeLayerFor(control);
}

bool placeOf(HWND control, RECT* rect, bool* shown) {
    HWND top = platform::user::topLevelOf(control);
    RECT own{}, outer{};
    if (!top || !GetWindowRect(control, &own) || !GetWindowRect(top, &outer))
        return false;
    *rect = offset(own, -outer.left, -outer.top);
    *shown = platform::user::isOnScreen(control);
    return true;
}

void shapeAgain(HWND control) {
    reshapeAgain(platform::user::topLevelOf(control));
}

const WebHost kHost{&nativeLayer, &placeOf, &shapeAgain};

// The module lies beside the program (installed), or where the build made it.
void* openModule() {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string path(self, static_cast<std::size_t>(length));
        path = path.substr(0, path.find_last_of('/') + 1) + "tarnwick-webengine.so";
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
    }
    return dlopen(TARNWICK_WEBENGINE_MODULE, RTLD_NOW | RTLD_LOCAL);
}

std::unique_ptr<webbrowser::Engine> makeWebEngine(webbrowser::EngineClient& client, HWND control) {
    static void* const module = openModule();
    static const auto make =
        module ? reinterpret_cast<MakeWebEngine>(dlsym(module, kMakeWebEngine)) : nullptr;
    if (!make)
        return nullptr; // no engine: the control shows no page
    return std::unique_ptr<webbrowser::Engine>(
        static_cast<webbrowser::Engine*>(make(&kHost, &client, control)));
}

} // namespace

void installWebEngine() {
    webbrowser::installEngineFactory(&makeWebEngine);
}

} // namespace platform::gtk
