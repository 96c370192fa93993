#pragma once

// Callbacks from C libraries (GDBus, JavaScriptCore, WebKit) run C++ through this: an exception
// never crosses back into the library, the callback gives its fallback instead.

#include <glib.h>
#include <utility>

namespace platform::gtk::channel {

template <typename Result, typename Body> Result guarded(Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        g_warning("tarnwick: a callback failed and was given its fallback");
        return fallback;
    }
}

template <typename Body> void guarded(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        g_warning("tarnwick: a callback failed");
    }
}

} // namespace platform::gtk::channel
