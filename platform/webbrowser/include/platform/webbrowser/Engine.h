#pragma once

// The web engine behind the web browser control. The control (platform/webbrowser) owns the
// rules: events, the document, the host's decisions and window.external; an engine loads pages
// and reports what happened. The headless backend's scripted engine is the default; a display
// backend installs a real one.

#include "platform/base/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::webbrowser {

// A value crossing between page script and the control: JavaScript's undefined, null, booleans,
// numbers and strings (anything else arrives as undefined).
struct ScriptValue {
    enum class Kind { Undefined, Null, Boolean, Number, String };
    Kind kind = Kind::Undefined;
    bool boolean = false;
    double number = 0;
    std::u16string text;

    static ScriptValue null() { return {Kind::Null, false, 0, {}}; }
    static ScriptValue booleanValue(bool b) { return {Kind::Boolean, b, 0, {}}; }
    static ScriptValue string(std::u16string s) { return {Kind::String, false, 0, std::move(s)}; }
    static ScriptValue numberValue(double n) { return {Kind::Number, false, n, {}}; }
    bool operator==(const ScriptValue&) const = default;
};

// What a read of window.external.NAME gives the page: nothing for an unknown name, a value, or a
// function that makes the method call when the property has no value.
struct ExternalRead {
    enum class Kind { Unknown, Value, Callable };
    Kind kind = Kind::Unknown;
    ScriptValue value;
};

// One element of the top-level document, as the document walk sees it.
struct ElementInfo {
    int id = 0;          // the engine's own, stable while the document lives
    bool isLink = false; // an anchor element
    std::u16string href; // its address, for a link
};

// The host's decisions the engine applies.
struct HostDecisions {
    bool contextMenu = true;
    bool scrollBars = true;
    bool border = true;
};

// What the engine reports to its control. Frame 0 is the top-level page.
class EngineClient {
public:
    virtual ~EngineClient() = default;
    // True when the host cancels the navigation.
    virtual bool beforeNavigate(int frame, const std::u16string& url) = 0;
    virtual void navigateComplete(int frame, const std::u16string& url) = 0;
    virtual void documentComplete(int frame, const std::u16string& url) = 0;
    // A subscribed link was clicked (its click then proceeds).
    virtual void linkClicked(int element) = 0;
    virtual HostDecisions hostDecisions() = 0;
    // Whether the host takes a key (then the engine does not see it).
    virtual bool hostTakesKey(unsigned virtualKey) = 0;
    // The page's window.external: a property read and a method call, answered at once.
    virtual ExternalRead readExternal(const std::u16string& name) = 0;
    virtual ScriptValue callExternal(const std::u16string& name,
                                     const std::vector<ScriptValue>& arguments) = 0;
};

class Engine {
public:
    virtual ~Engine() = default;
    virtual void navigate(const std::u16string& url) = 0;
    // The control's window changed its rectangle in its top-level window, or shows (or will show
    // at once) or not.
    virtual void placed(HWND controlWindow, bool shown) = 0;
    // The top-level document's elements now, in document order.
    virtual std::vector<ElementInfo> elements() = 0;
    // Clicks on the element are reported (linkClicked) while subscribed.
    virtual bool subscribeClicks(int element) = 0;
    virtual void unsubscribeClicks(int element) = 0;
};

// Makes the engine of a control, by the factory a backend installed (the display's web engine, or
// the tests' scripted browser); without one a control has no engine and shows no page.
using EngineFactory = std::function<std::unique_ptr<Engine>(EngineClient& client, HWND window)>;
void installEngineFactory(EngineFactory factory);
std::unique_ptr<Engine> makeEngine(EngineClient& client, HWND window);

} // namespace platform::webbrowser
