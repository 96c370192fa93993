#pragma once

// The headless backend's web engine: no pages are loaded; tests play the page. They see what
// the control asked (navigations, placements, click subscriptions), give it a document of
// elements and links, and act as a page would through the same entry points a real engine uses
// (the control's EngineClient): a page arriving, a link clicked, window.external read or called.

#include "platform/webbrowser/Engine.h"

#include <set>
#include <vector>

namespace platform::headless {

class ScriptedBrowser : public webbrowser::Engine {
public:
    ScriptedBrowser(webbrowser::EngineClient& client, HWND window);
    ~ScriptedBrowser() override;
    ScriptedBrowser(const ScriptedBrowser&) = delete;
    ScriptedBrowser& operator=(const ScriptedBrowser&) = delete;

    void navigate(const std::u16string& url) override;
    void placed(HWND window, bool shown) override;
    std::vector<webbrowser::ElementInfo> elements() override;
    bool subscribeClicks(int element) override;
    void unsubscribeClicks(int element) override;

    // A page arriving in the frame (0: the top page): asked before, then committed and loaded,
    // unless the host cancels. False when cancelled.
    bool loadPage(const std::u16string& url, int frame = 0);
    // A click on the element: reported while subscribed; a link's click then navigates to it.
    void click(int element);

    webbrowser::EngineClient& client;
    HWND window;
    std::vector<std::u16string> navigations;
    int placements = 0;
    bool shown = false;
    std::vector<webbrowser::ElementInfo> document;
    std::set<int> subscribed;
};

// The scripted browsers that exist now, oldest first.
const std::vector<ScriptedBrowser*>& scriptedBrowsers();

// The engine factory the headless backend gives the browser control.
std::unique_ptr<webbrowser::Engine> makeScriptedBrowser(webbrowser::EngineClient& client,
                                                        HWND window);

} // namespace platform::headless
