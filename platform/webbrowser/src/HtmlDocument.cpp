/*
 * Implements the COM objects behind the control's document. These are a snapshot document that is
 * also its own all-elements collection, plain elements, and anchors that offer click events. item
 * maps an index into the ElementInfo snapshot and asks the control for the anchor object of a
 * link's id. An anchor subscribes to the engine's clicks only while its connection point has a
 * sink, and clicked fires onclick with the anchor as the event object.
 */
#include "HtmlDocument.h"

#include "WebBrowserControl.h"

#include "platform/ole/Bstr.h"

namespace platform::webbrowser {

// The events connection point counts the subscriptions so that the engine reports clicks only
// while one exists.
AnchorElement::AnchorElement(WebBrowserControl* control, int id, std::u16string href)
    : m_control(control), m_id(id), m_href(std::move(href)),
      m_events(static_cast<IConnectionPointContainer*>(this), DIID_HTMLAnchorEvents2) {}

AnchorElement::~AnchorElement() {
    // After controlGone the control pointer is null, and then there is nothing to unsubscribe or
    // notify.
    if (m_subscribed && m_control && m_control->engine())
        m_control->engine()->unsubscribeClicks(m_id);
    if (m_control)
        m_control->anchorGone(m_id);
}

HRESULT AnchorElement::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    // IUnknown and IDispatch resolve to the same IHTMLAnchorElement base, so the object's identity
    // pointer stays the same.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLAnchorElement)
        *object = static_cast<IHTMLAnchorElement*>(this);
    else if (iid == IID_IConnectionPointContainer)
        *object = static_cast<IConnectionPointContainer*>(this);
    else
        return *object = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT AnchorElement::get_href(BSTR* href) {
    if (!href)
        return E_POINTER;
    *href = SysAllocString(m_href.c_str());
    return S_OK;
}

HRESULT AnchorElement::EnumConnectionPoints(void** enumerator) {
    return *enumerator = nullptr, E_NOTIMPL;
}

HRESULT AnchorElement::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point)
        return E_POINTER;
    // Only the anchor events interface is offered, and the returned reference is counted on the
    // embedded connection point.
    if (iid != DIID_HTMLAnchorEvents2)
        return *point = nullptr, CONNECT_E_NOCONNECTION;
    *point = &m_events;
    m_events.AddRef();
    return S_OK;
}

void AnchorElement::subscriptionsChanged() {
    const bool wanted = m_events.sinkCount() > 0;
    // Without an engine, m_subscribed stays unchanged, so a later change of sinks tries again.
    if (wanted == m_subscribed || !m_control || !m_control->engine())
        return;
    if (wanted)
        m_subscribed = m_control->engine()->subscribeClicks(m_id);
    else {
        m_control->engine()->unsubscribeClicks(m_id);
        m_subscribed = false;
    }
}

void AnchorElement::clicked() {
    // Firing may drop the last outside reference, so this one keeps the element alive until the
    // loop over sinks ends.
    const ole::ComPtr<AnchorElement> keep(this); // a sink may let the element go
    VARIANT event;
    VariantInit(&event);
    event.vt = VT_DISPATCH;
    event.pdispVal = static_cast<IHTMLAnchorElement*>(this);
    // The event object is the single positional argument, and there are no named arguments.
    DISPPARAMS params{&event, nullptr, 1, 0};
    m_events.fire(kOnClick, &params);
}

HRESULT PlainElement::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IDispatch)
        return *object = nullptr, E_NOINTERFACE;
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

HtmlDocument::HtmlDocument(WebBrowserControl* control, std::vector<ElementInfo> elements)
    : m_control(control), m_elements(std::move(elements)) {}

HRESULT HtmlDocument::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLDocument2)
        *object = static_cast<IHTMLDocument2*>(this);
    else if (iid == IID_IHTMLElementCollection)
        *object = static_cast<IHTMLElementCollection*>(this);
    else
        return *object = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT HtmlDocument::get_all(IHTMLElementCollection** all) {
    if (!all)
        return E_POINTER;
    *all = static_cast<IHTMLElementCollection*>(this);
    AddRef();
    return S_OK;
}

HRESULT HtmlDocument::get_length(LONG* length) {
    if (!length)
        return E_POINTER;
    *length = static_cast<LONG>(m_elements.size());
    return S_OK;
}

HRESULT HtmlDocument::item(VARIANT name, VARIANT, IDispatch** element) {
    if (!element)
        return E_POINTER;
    *element = nullptr;
    ole::Variant index;
    // The index is converted to a 32-bit integer, so a string "2" or a double 2.0 both work. A
    // failed conversion or an out-of-range index returns S_OK with null. For example, with 3
    // elements, index 3 gives null.
    if (FAILED(VariantChangeType(index.get(), &name, 0, VT_I4)) || index->lVal < 0 ||
        static_cast<std::size_t>(index->lVal) >= m_elements.size())
        return S_OK; // no element there
    const ElementInfo& info = m_elements[static_cast<std::size_t>(index->lVal)];
    if (info.isLink)
        *element = static_cast<IHTMLAnchorElement*>(m_control->anchor(info.id, info.href));
    else
        *element = new PlainElement;
    (*element)->AddRef();
    return S_OK;
}

} // namespace platform::webbrowser
