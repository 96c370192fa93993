#pragma once

#include "platform/ole/NoAutomation.h"

#include "platform/ole/ComPtr.h"
#include "platform/ole/RefCounted.h"
#include "platform/webbrowser/Engine.h"
#include "platform/webbrowser/Html.h"

#include <map>
#include <vector>

namespace platform::webbrowser {

class WebBrowserControl;

// A link of the document: its address, and its click events for the sinks advised on it. It
// outlives neither its meaning nor its control: once the control is gone it offers no events.
class AnchorElement final
    : public ole::RefCounted<ole::NoAutomation<IHTMLAnchorElement>, IConnectionPointContainer> {
public:
    AnchorElement(WebBrowserControl* control, int id, std::u16string href);
    ~AnchorElement() override;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT get_href(BSTR* href) override;
    HRESULT EnumConnectionPoints(void** enumerator) override;
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    int id() const { return m_id; }
    void controlGone() { m_control = nullptr; }
    // The element was clicked: the sinks hear it, with the element as the event object.
    void clicked();
    // Called by the events' connection point when its first sink comes or its last goes.
    void subscriptionsChanged();

private:
    // A sink going changes the count: the subscription follows the sinks.
    void referenceGone(ULONG) override { subscriptionsChanged(); }

    WebBrowserControl* m_control;
    int m_id;
    std::u16string m_href;
    ole::ConnectionPoint m_events;
    bool m_subscribed = false;
};

// An element that is no link.
class PlainElement final : public ole::RefCounted<ole::NoAutomation<IDispatch>> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override;
};

// The top-level document as it was when it was read: its elements in document order.
class HtmlDocument final : public ole::RefCounted<ole::NoAutomation<IHTMLDocument2>,
                                                  ole::NoAutomation<IHTMLElementCollection>> {
public:
    HtmlDocument(WebBrowserControl* control, std::vector<ElementInfo> elements);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT get_all(IHTMLElementCollection** all) override;
    HRESULT get_length(LONG* length) override;
    HRESULT item(VARIANT name, VARIANT index, IDispatch** element) override;

private:
    ole::ComPtr<WebBrowserControl> m_control; // the document keeps its control
    std::vector<ElementInfo> m_elements;
};

} // namespace platform::webbrowser
