/*
 * Every ScriptedBrowser adds itself to a process-wide list when built and leaves it when
 * destroyed, so tests reach the engines the control made through scriptedBrowsers(). The control's
 * calls are only recorded or answered from the test-supplied document. loadPage and click drive
 * the EngineClient the way a page would.
 */
#include "platform/backend/headless/ScriptedBrowser.h"

#include <algorithm>

namespace platform::headless {

namespace {

std::vector<ScriptedBrowser*>& all() {
    static std::vector<ScriptedBrowser*> browsers;
    return browsers;
}

} // namespace

ScriptedBrowser::ScriptedBrowser(webbrowser::EngineClient& c, HWND w) : client(c), window(w) {
    all().push_back(this);
}

ScriptedBrowser::~ScriptedBrowser() {
    std::erase(all(), this);
}

void ScriptedBrowser::navigate(const std::u16string& url) {
    navigations.push_back(url);
}

void ScriptedBrowser::placed(HWND, bool nowShown) {
    ++placements;
    shown = nowShown;
}

std::vector<webbrowser::ElementInfo> ScriptedBrowser::elements() {
    return document;
}

// Only ids present in document can be subscribed. An unknown id returns false and leaves
// subscribed unchanged.
bool ScriptedBrowser::subscribeClicks(int element) {
    const bool known = std::any_of(document.begin(), document.end(),
                                   [element](const auto& e) { return e.id == element; });
    if (known)
        subscribed.insert(element);
    return known;
}

void ScriptedBrowser::unsubscribeClicks(int element) {
    subscribed.erase(element);
}

bool ScriptedBrowser::loadPage(const std::u16string& url, int frame) {
    // A true answer from beforeNavigate means the host cancels, and then neither completion is
    // reported.
    if (client.beforeNavigate(frame, url))
        return false;
    client.navigateComplete(frame, url);
    client.documentComplete(frame, url);
    return true;
}

void ScriptedBrowser::click(int element) {
    // The click is reported only while subscribed, but a link navigates either way. Navigating
    // here just appends the href to navigations; a test calls loadPage to play the page's arrival.
    if (subscribed.contains(element))
        client.linkClicked(element);
    const auto found = std::find_if(document.begin(), document.end(),
                                    [element](const auto& e) { return e.id == element; });
    if (found != document.end() && found->isLink)
        navigations.push_back(found->href);
}

const std::vector<ScriptedBrowser*>& scriptedBrowsers() {
    return all();
}

std::unique_ptr<webbrowser::Engine> makeScriptedBrowser(webbrowser::EngineClient& client,
                                                        HWND window) {
    return std::make_unique<ScriptedBrowser>(client, window);
}

} // namespace platform::headless
