#include "GtkWindows.h"

#include "platform/backend/gtk/WebHost.h"
#include "platform/kernel/Module.h"
#include "platform/user/Backend.h"
#include "platform/user/Windows.h"
#include "platform/webbrowser/Engine.h"

#include <dlfcn.h>
#include <glib.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

void pageShownIn(HWND control) {
    pageShown(platform::user::topLevelOf(control));
}

// The engine's wait for an answer of the page dispatches the input: the page may take its time
// (up to the request's limit), and the windows stay responsive meanwhile.
void waitForPage() {
    platform::user::backend().wait(InputPolicy::Dispatch, WaitFor::Something);
}

const WebHost kHost{&nativeLayer, &placeOf, &shapeAgain, &pageShownIn, &waitForPage};

// The module lies beside the program (installed), or where the build made it.
void* openModule() {
    const std::string beside = platform::besideExecutable("tarnwick-webengine.so");
    if (!beside.empty())
        if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
    return dlopen(TARNWICK_WEBENGINE_MODULE, RTLD_NOW | RTLD_LOCAL);
}

std::unique_ptr<webbrowser::Engine> startWebEngine(webbrowser::EngineClient& client, HWND control) {
    static void* const module = openModule();
    static const auto make =
        module ? reinterpret_cast<MakeWebEngine>(dlsym(module, kMakeWebEngine)) : nullptr;
    if (!make)
        return nullptr; // no engine: the control shows no page
    return std::unique_ptr<webbrowser::Engine>(
        static_cast<webbrowser::Engine*>(make(&kHost, &client, control)));
}

// The control's engine, started once the program's first frame is on the screen: loading the
// engine's libraries and making its view would otherwise delay that frame, and the control is
// hidden until its first page arrives anyway. Until then the control's calls are kept, in order,
// and carried out when the engine is there; before it the document has no elements.
class DeferredWebEngine final : public webbrowser::Engine {
public:
    DeferredWebEngine(webbrowser::EngineClient& client, HWND control)
        : m_client(client), m_control(control) {
        // A control in a window that never shows has no page to show, and no engine.
        whenFirstFrameDrawn([alive = std::weak_ptr<char>(m_alive), this] {
            if (alive.lock())
                start();
        });
    }
    DeferredWebEngine(const DeferredWebEngine&) = delete;
    DeferredWebEngine& operator=(const DeferredWebEngine&) = delete;

    void navigate(const std::u16string& url) override {
        if (m_engine)
            m_engine->navigate(url);
        else
            m_navigations.push_back(url);
    }
    void placed(HWND control, bool shown) override {
        m_shown = shown;
        if (m_engine)
            m_engine->placed(control, shown);
    }
    std::vector<webbrowser::ElementInfo> elements() override {
        return m_engine ? m_engine->elements() : std::vector<webbrowser::ElementInfo>{};
    }
    bool subscribeClicks(int element) override {
        return m_engine && m_engine->subscribeClicks(element);
    }
    void unsubscribeClicks(int element) override {
        if (m_engine)
            m_engine->unsubscribeClicks(element);
    }

private:
    void start() {
        m_engine = startWebEngine(m_client, m_control);
        if (!m_engine)
            return;
        if (m_shown)
            m_engine->placed(m_control, true);
        for (const std::u16string& url : std::exchange(m_navigations, {}))
            m_engine->navigate(url);
    }

    webbrowser::EngineClient& m_client;
    HWND m_control;
    std::unique_ptr<webbrowser::Engine> m_engine;
    std::vector<std::u16string> m_navigations;
    bool m_shown = false;
    // Gone with the object: a start asked for after that finds it gone.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

std::unique_ptr<webbrowser::Engine> makeWebEngine(webbrowser::EngineClient& client, HWND control) {
    return std::make_unique<DeferredWebEngine>(client, control);
}

} // namespace

void installWebEngine() {
    webbrowser::installEngineFactory(&makeWebEngine);
}

} // namespace platform::gtk
