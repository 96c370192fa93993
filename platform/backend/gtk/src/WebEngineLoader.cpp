#include "GtkWindows.h"

#include "platform/backend/gtk/WebHost.h"
#include "platform/user/Windows.h"
#include "platform/webbrowser/Engine.h"

#include <dlfcn.h>
#include <glib.h>
#include <memory>
#include <string>
#include <unistd.h>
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
        m_waiting = g_timeout_add(kPollMs, &DeferredWebEngine::poll, this);
    }
    ~DeferredWebEngine() override {
        if (m_waiting)
            g_source_remove(m_waiting);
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
    // How often the first frame is looked for, and how long at most: a control in a window that
    // never shows starts its engine all the same.
    static constexpr guint kPollMs = 10;
    static constexpr int kMostPolls = 200;

    static gboolean poll(gpointer self) {
        auto* engine = static_cast<DeferredWebEngine*>(self);
        if (!firstFrameDrawn() && ++engine->m_polls < kMostPolls)
            return G_SOURCE_CONTINUE;
        // An idle runs after the frame being drawn now has gone out.
        engine->m_waiting = g_idle_add(&DeferredWebEngine::start, self);
        return G_SOURCE_REMOVE;
    }

    static gboolean start(gpointer self) {
        auto* engine = static_cast<DeferredWebEngine*>(self);
        engine->m_waiting = 0;
        engine->m_engine = startWebEngine(engine->m_client, engine->m_control);
        if (!engine->m_engine)
            return G_SOURCE_REMOVE;
        if (engine->m_shown)
            engine->m_engine->placed(engine->m_control, true);
        for (const std::u16string& url : std::exchange(engine->m_navigations, {}))
            engine->m_engine->navigate(url);
        return G_SOURCE_REMOVE;
    }

    webbrowser::EngineClient& m_client;
    HWND m_control;
    std::unique_ptr<webbrowser::Engine> m_engine;
    std::vector<std::u16string> m_navigations;
    bool m_shown = false;
    guint m_waiting = 0;
    int m_polls = 0;
};

std::unique_ptr<webbrowser::Engine> makeWebEngine(webbrowser::EngineClient& client, HWND control) {
    return std::make_unique<DeferredWebEngine>(client, control);
}

} // namespace

void installWebEngine() {
    webbrowser::installEngineFactory(&makeWebEngine);
}

} // namespace platform::gtk
