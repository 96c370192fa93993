#pragma once

// The engine's web view and its context: the user's data folders for cookies and storage, the
// program's extension for the web processes (from beside the engine module) with the page
// channel's address, and the host's decisions that a style sheet carries out.

#include "platform/webbrowser/Engine.h"

#include "platform/gdi/Handles.h"

#include <string>
#include <webkit2/webkit2.h>

namespace platform::gtk {

class EngineView {
public:
    EngineView(const std::string& channelAddress, const webbrowser::HostDecisions& decisions);
    ~EngineView();
    EngineView(const EngineView&) = delete;
    EngineView& operator=(const EngineView&) = delete;

    WebKitWebView* view() const { return WEBKIT_WEB_VIEW(m_view.get()); }
    GtkWidget* widget() const { return m_view.get(); }

private:
    GObjectRef<WebKitWebContext> m_context;
    GObjectRef<GtkWidget> m_view;
};

// The folder the web processes load the program's extension from: beside the engine module.
std::string webExtensionsFolder();

} // namespace platform::gtk
