#include "WebBrowserControl.h"

#include "platform/ole/Bstr.h"
#include "platform/ole/ComPtr.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <vector>

namespace platform::webbrowser {

namespace {

VARIANT toVariant(const ScriptValue& value) {
    VARIANT out;
    VariantInit(&out);
    switch (value.kind) {
    case ScriptValue::Kind::Null:
        out.vt = VT_NULL;
        break;
    case ScriptValue::Kind::Boolean:
        out.vt = VT_BOOL;
        out.boolVal = value.boolean ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case ScriptValue::Kind::Number:
        out.vt = VT_R8;
        out.dblVal = value.number;
        break;
    case ScriptValue::Kind::String:
        out.vt = VT_BSTR;
        out.bstrVal = SysAllocString(value.text.c_str());
        break;
    case ScriptValue::Kind::Undefined:
        break;
    }
    return out;
}

ScriptValue fromVariant(const VARIANT& value) {
    VARIANT number;
    VariantInit(&number);
    switch (value.vt) {
    case VT_NULL:
        return ScriptValue::null();
    case VT_BOOL:
        return ScriptValue::booleanValue(value.boolVal != VARIANT_FALSE);
    case VT_BSTR:
        return ScriptValue::string(value.bstrVal ? value.bstrVal : u"");
    default:
        if (SUCCEEDED(VariantChangeType(&number, &value, 0, VT_R8)) && number.vt == VT_R8)
            return ScriptValue::numberValue(number.dblVal);
        return ScriptValue{}; // anything else is undefined to the page
    }
}

// The frame objects events carry: each frame's own, the same for the same frame.
class FrameObject final : public ole::RefCounted<ole::NoAutomation<IDispatch>> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
};

} // namespace

WebBrowserControl::WebBrowserControl(IUnknown* site, HWND window)
    : m_site(site), m_window(window),
      m_events(static_cast<IConnectionPointContainer*>(this), DIID_DWebBrowserEvents2) {
    m_engine = makeEngine(*this, window);
}

WebBrowserControl::~WebBrowserControl() {
    m_engine.reset();
    for (auto& [id, anchor] : m_anchors)
        anchor->controlGone();
}

HRESULT WebBrowserControl::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch)
        *object = static_cast<IDispatch*>(this);
    else if (iid == IID_IConnectionPointContainer)
        *object = static_cast<IConnectionPointContainer*>(this);
    else
        return *object = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT WebBrowserControl::GetTypeInfoCount(UINT* count) {
    if (count)
        *count = 0;
    return S_OK;
}

HRESULT WebBrowserControl::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT WebBrowserControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count != 1 || !names[0])
        return DISP_E_UNKNOWNNAME;
    const std::u16string name = names[0];
    ids[0] = name == u"Navigate" ? kNavigate : name == u"Document" ? kDocument : DISPID_UNKNOWN;
    return ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT WebBrowserControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                  VARIANT* result, EXCEPINFO*, UINT*) {
    if (id == kNavigate && (flags & DISPATCH_METHOD)) {
        // The URL is the first argument (the last of the array); the flags, target frame, post
        // data and headers are not looked at.
        if (!params || params->cArgs < 1)
            return DISP_E_BADPARAMCOUNT;
        VARIANT& url = params->rgvarg[params->cArgs - 1];
        const VARIANT& text = url.vt == (VT_VARIANT | VT_BYREF) ? *url.pvarVal : url;
        if (text.vt != VT_BSTR)
            return DISP_E_TYPEMISMATCH;
        if (m_engine)
            m_engine->navigate(text.bstrVal ? text.bstrVal : u"");
        return S_OK;
    }
    if (id == kDocument && (flags & DISPATCH_PROPERTYGET)) {
        if (!result)
            return E_POINTER;
        auto* document =
            new HtmlDocument(this, m_engine ? m_engine->elements() : std::vector<ElementInfo>{});
        document->AddRef();
        VariantInit(result);
        result->vt = VT_DISPATCH;
        result->pdispVal = static_cast<IHTMLDocument2*>(document);
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT WebBrowserControl::EnumConnectionPoints(void** enumerator) {
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

HRESULT WebBrowserControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point)
        return E_POINTER;
    if (iid != DIID_DWebBrowserEvents2)
        return *point = nullptr, CONNECT_E_NOCONNECTION;
    *point = &m_events;
    m_events.AddRef();
    return S_OK;
}

// An event of a frame: its browser object and its URL, then for BeforeNavigate2 the flags, target
// frame, post data and headers (empty) and the cancel flag; the call takes the last argument
// first. True when a handler set the cancel flag.
bool WebBrowserControl::fireFrameEvent(DISPID event, int frame, const std::u16string& url) {
    // A handler may let the control go: it is kept until the event is over.
    const ole::ComPtr<IDispatch> keptAlive(static_cast<IDispatch*>(this));
    const ole::ComPtr<IDispatch> frameObject(frame == 0 ? static_cast<IDispatch*>(this)
                                                        : new FrameObject);
    ole::Variant address, empty;
    address->vt = VT_BSTR;
    address->bstrVal = SysAllocString(url.c_str());
    VARIANT_BOOL cancel = VARIANT_FALSE;
    auto byReference = [](VARTYPE type, void* value) {
        VARIANT v;
        VariantInit(&v);
        v.vt = static_cast<VARTYPE>(type | VT_BYREF);
        v.byref = value;
        return v;
    };
    // Lent to the handlers: the frame object and references to the values above.
    std::vector<VARIANT> arguments;
    VARIANT frameArgument;
    VariantInit(&frameArgument);
    frameArgument.vt = VT_DISPATCH;
    frameArgument.pdispVal = frameObject.get();
    arguments.push_back(frameArgument);
    arguments.push_back(byReference(VT_VARIANT, address.get()));
    if (event == kBeforeNavigate2) {
        for (int i = 0; i < 4; ++i)
            arguments.push_back(byReference(VT_VARIANT, empty.get()));
        arguments.push_back(byReference(VT_BOOL, &cancel));
    }
    std::reverse(arguments.begin(), arguments.end());
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    m_events.fire(event, &params);
    return cancel != VARIANT_FALSE;
}

bool WebBrowserControl::beforeNavigate(int frame, const std::u16string& url) {
    return fireFrameEvent(kBeforeNavigate2, frame, url);
}

void WebBrowserControl::navigateComplete(int frame, const std::u16string& url) {
    // A new top page: the frames of the old one are gone, and their window.external with them
    // (frames are numbered anew for every top page, so these would only pile up).
    if (frame == 0)
        std::erase_if(m_externals, [](const auto& entry) { return entry.first != 0; });
    // The page (or frame) that arrived will ask for window.external: the host hands it out now,
    // and the frame's earlier page lets its own go.
    if (ole::ComPtr<IDispatch> handedOut = external())
        m_externals[frame] = std::move(handedOut);
    fireFrameEvent(kNavigateComplete2, frame, url);
}

void WebBrowserControl::documentComplete(int frame, const std::u16string& url) {
    fireFrameEvent(kDocumentComplete, frame, url);
}

void WebBrowserControl::linkClicked(int element) {
    const auto found = m_anchors.find(element);
    if (found != m_anchors.end())
        found->second->clicked();
}

ole::ComPtr<IDocHostUIHandler> WebBrowserControl::host() {
    ole::ComPtr<IDocHostUIHandler> handler;
    if (m_site && FAILED(m_site->QueryInterface(IID_IDocHostUIHandler, handler.putVoid())))
        handler.reset();
    return handler;
}

// The page's window.external. A page's script may touch it before the engine has reported the
// page's arrival (the engine tells of the two on different ways): the host hands it out then.
IDispatch* WebBrowserControl::pageExternal() {
    if (m_externals.empty())
        if (ole::ComPtr<IDispatch> handedOut = external())
            m_externals[0] = std::move(handedOut);
    return m_externals.empty() ? nullptr : m_externals.begin()->second.get();
}

ole::ComPtr<IDispatch> WebBrowserControl::external() {
    const ole::ComPtr<IDocHostUIHandler> handler = host();
    ole::ComPtr<IDispatch> handedOut;
    if (handler && FAILED(handler->GetExternal(handedOut.put())))
        handedOut.reset();
    return handedOut;
}

HostDecisions WebBrowserControl::hostDecisions() {
    HostDecisions decisions;
    const ole::ComPtr<IDocHostUIHandler> handler = host();
    if (!handler)
        return decisions;
    POINT at{0, 0};
    decisions.contextMenu = handler->ShowContextMenu(0, &at, nullptr, nullptr) != S_OK;
    DOCHOSTUIINFO info{sizeof(DOCHOSTUIINFO), 0, 0, nullptr, nullptr};
    if (handler->GetHostInfo(&info) == S_OK) {
        decisions.scrollBars = !(info.dwFlags & DOCHOSTUIFLAG_SCROLL_NO);
        decisions.border = !(info.dwFlags & DOCHOSTUIFLAG_NO3DBORDER);
    }
    return decisions;
}

bool WebBrowserControl::hostTakesKey(unsigned virtualKey) {
    const ole::ComPtr<IDocHostUIHandler> handler = host();
    if (!handler)
        return false;
    MSG message{m_window, WM_KEYDOWN, virtualKey, 0, 0, POINT{0, 0}};
    return handler->TranslateAccelerator(&message, nullptr, 0) == S_OK;
}

// window.external.NAME read: the name resolved, then its property got; a known name without a
// value is a method, which the page then calls.
ExternalRead WebBrowserControl::readExternal(const std::u16string& name) {
    IDispatch* object = pageExternal();
    if (!object)
        return {};
    LPOLESTR asked = const_cast<LPOLESTR>(name.c_str());
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object->GetIDsOfNames(IID_NULL, &asked, 1, LOCALE_USER_DEFAULT, &id)))
        return {};
    ole::Variant value;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                      &none, value.get(), nullptr, nullptr);
    ExternalRead read;
    if (SUCCEEDED(hr) && value->vt != VT_EMPTY) {
        read.kind = ExternalRead::Kind::Value;
        read.value = fromVariant(*value.get());
    } else {
        read.kind = ExternalRead::Kind::Callable;
    }
    return read;
}

ScriptValue WebBrowserControl::callExternal(const std::u16string& name,
                                            const std::vector<ScriptValue>& arguments) {
    // Held for the call, which may end the page.
    const ole::ComPtr<IDispatch> object(pageExternal());
    if (!object)
        return {};
    LPOLESTR asked = const_cast<LPOLESTR>(name.c_str());
    DISPID id = DISPID_UNKNOWN;
    ScriptValue answer;
    if (SUCCEEDED(object->GetIDsOfNames(IID_NULL, &asked, 1, LOCALE_USER_DEFAULT, &id))) {
        // The arguments are the call's own (texts among them): cleared after it.
        std::vector<VARIANT> values;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            values.push_back(toVariant(*it));
        DISPPARAMS params{values.empty() ? nullptr : values.data(), nullptr,
                          static_cast<UINT>(values.size()), 0};
        ole::Variant result;
        if (SUCCEEDED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                     result.get(), nullptr, nullptr)))
            answer = fromVariant(*result.get());
        for (VARIANT& v : values)
            VariantClear(&v);
    }
    return answer;
}

void WebBrowserControl::windowChanged(bool shown) {
    if (m_engine && m_window)
        m_engine->placed(m_window, shown);
}

// The control was closed: its site goes next, and what it shows goes now.
void WebBrowserControl::windowGone() {
    m_window = nullptr;
    m_engine.reset();
    m_site.reset();
}

AnchorElement* WebBrowserControl::anchor(int element, const std::u16string& href) {
    const auto found = m_anchors.find(element);
    if (found != m_anchors.end())
        return found->second;
    auto* made = new AnchorElement(this, element, href);
    m_anchors[element] = made;
    return made;
}

} // namespace platform::webbrowser
