#pragma once

#include "HtmlDocument.h"

#include "platform/ole/ComPtr.h"
#include "platform/ole/RefCounted.h"
#include "platform/webbrowser/DocHostUIHandler.h"
#include "platform/webbrowser/Engine.h"
#include "platform/webbrowser/Html.h"

#include <map>
#include <memory>

namespace platform::webbrowser {

// The web browser control: an automation object (Navigate, Document) with a window, firing its
// events (BeforeNavigate2, NavigateComplete2, DocumentComplete) through its connection point,
// asking its site's host for its decisions and for the page's window.external, and showing pages
// through its engine.
class WebBrowserControl final : public ole::RefCounted<IDispatch, IConnectionPointContainer>,
                                public EngineClient {
public:
    WebBrowserControl(IUnknown* site, HWND window);
    ~WebBrowserControl() override;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;
    HRESULT EnumConnectionPoints(void** enumerator) override;
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    bool beforeNavigate(int frame, const std::u16string& url) override;
    void navigateComplete(int frame, const std::u16string& url) override;
    void documentComplete(int frame, const std::u16string& url) override;
    void linkClicked(int element) override;
    HostDecisions hostDecisions() override;
    bool hostTakesKey(unsigned virtualKey) override;
    ExternalRead readExternal(const std::u16string& name) override;
    ScriptValue callExternal(const std::u16string& name,
                             const std::vector<ScriptValue>& arguments) override;

    // The control's window moved or was sized, or is about to be shown or hidden; or is gone.
    void windowChanged(bool shown);
    void windowGone();

    Engine* engine() { return m_engine.get(); }
    // The link object of an element (made on first use, the same afterwards while it lives).
    AnchorElement* anchor(int element, const std::u16string& href);
    void anchorGone(int element) { m_anchors.erase(element); }

private:
    ole::ComPtr<IDocHostUIHandler> host();
    ole::ComPtr<IDispatch> external();
    IDispatch* pageExternal(); // not counted: the control holds it
    bool fireFrameEvent(DISPID event, int frame, const std::u16string& url);

    ole::ComPtr<IUnknown> m_site;
    HWND m_window;
    std::unique_ptr<Engine> m_engine;
    ole::ConnectionPoint m_events;
    // window.external of each frame's page, handed out when the page arrived.
    std::map<int, ole::ComPtr<IDispatch>> m_externals;
    std::map<int, AnchorElement*> m_anchors;
};

} // namespace platform::webbrowser
