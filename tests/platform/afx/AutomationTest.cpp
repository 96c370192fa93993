/*
 * Tests the automation layer through a two-level class pair. CBase and CDerived each declare
 * dispatch, interface and (for CDerived) event-sink maps, and every map of the derived class
 * chains to the base's, so entries of both are found. Tests first call EnableAutomation, since
 * GetIDispatch and the IDispatch query answer nothing before it. They then call methods by
 * identifier through IDispatch, ask the interface map for parts, and route control events through
 * OnEvent. They subscribe the automation IDispatch to a small connection-point source, and call
 * outward with AfxInvokeHelper to an IDispatch that records what it receives. A nested Probe part
 * shows how a part reaches its holder and switches module state.
 */
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CString.h"
#include "platform/afx/Connection.h"
#include "platform/afx/InvokeHelper.h"
#include "platform/afx/ModuleState.h"
#include "platform/ole/Bstr.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A small interface of the tests' own, answered by a nested interface object.
inline constexpr IID IID_IProbe = {
    0x6E0F1C2A, 0x1B2C, 0x4D3E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
// Probe hands back the object holding the part and the module state current during the call. The
// protected destructor means the interface cannot be deleted through.
struct IProbe : IUnknown {
    virtual HRESULT Probe(void** holder, AFX_MODULE_STATE** state) = 0;

protected:
    ~IProbe() = default;
};

// A second module state, made current only inside Probe; the test checks it was current there and
// no longer afterwards.
AFX_MODULE_STATE g_otherState{"other"};

class CBase : public CCmdTarget {
public:
    long Add(long a, long b) { return a + b; }
    void Click(IDispatch* event) { clicked.push_back(event); }
    std::vector<IDispatch*> clicked;

protected:
    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
};

// Each entry gives a name, a fixed identifier, the method, the return type and a VTS string of
// parameter types; Add returns VT_I4 from two VTS_I4 arguments.
BEGIN_DISPATCH_MAP(CBase, CCmdTarget)
DISP_FUNCTION_ID(CBase, "Add", 1, Add, VT_I4, VTS_I4 VTS_I4)
DISP_FUNCTION_ID(CBase, "HTMLELEMENTEVENTS2_ONCLICK", -600, Click, VT_EMPTY, VTS_DISPATCH)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CBase, CCmdTarget)
INTERFACE_PART(CBase, DIID_HTMLElementEvents2, Dispatch)
END_INTERFACE_MAP()

class CDerived : public CBase {
public:
    // Counts UTF-16 units, so an 8-character ASCII text gives 8; a null BSTR gives -1.
    long Length(BSTR text) { return text ? static_cast<long>(std::u16string(text).size()) : -1; }

    // The url arrives as a VARIANT pointer because the sink map lists VTS_PVARIANT. Only a BSTR
    // inside it is recorded; anything else records an empty text.
    void OnComplete(IDispatch* frame, VARIANT* url) {
        frames.push_back(frame);
        urls.push_back(url && url->vt == VT_BSTR ? url->bstrVal : u"");
    }
    // Writing through cancel reaches the caller's own VARIANT_BOOL, which the event test reads
    // back as VARIANT_TRUE.
    void OnBefore(IDispatch*, VARIANT* url, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                  VARIANT_BOOL* cancel) {
        urls.push_back(url && url->vt == VT_BSTR ? url->bstrVal : u"");
        *cancel = VARIANT_TRUE;
    }
    std::vector<IDispatch*> frames;
    std::vector<std::u16string> urls;

    BEGIN_INTERFACE_PART(Probe, IProbe)
    HRESULT Probe(void** holder, AFX_MODULE_STATE** state) override;
    END_INTERFACE_PART(Probe)

protected:
    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
    DECLARE_EVENTSINK_MAP()
};

BEGIN_DISPATCH_MAP(CDerived, CBase)
DISP_FUNCTION_ID(CDerived, "Length", 2, Length, VT_I4, VTS_BSTR)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CDerived, CBase)
INTERFACE_PART(CDerived, IID_IProbe, Probe)
END_INTERFACE_MAP()

BEGIN_EVENTSINK_MAP(CDerived, CBase)
ON_EVENT(CDerived, 1000, 259, OnComplete, VTS_DISPATCH VTS_PVARIANT)
ON_EVENT(CDerived, 1000, 250, OnBefore,
         VTS_DISPATCH VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PBOOL)
END_EVENTSINK_MAP()

ULONG CDerived::XProbe::AddRef() {
    // The prologue recovers pThis, the holding CDerived, from the part's own address. Counting and
    // querying are forwarded to the holder, so references taken through the part are the holder's
    // references.
    METHOD_PROLOGUE_EX_(CDerived, Probe)
    return pThis->ExternalAddRef();
}
ULONG CDerived::XProbe::Release() {
    METHOD_PROLOGUE_EX_(CDerived, Probe)
    return pThis->ExternalRelease();
}
HRESULT CDerived::XProbe::QueryInterface(REFIID iid, void** object) {
    METHOD_PROLOGUE_EX_(CDerived, Probe)
    return pThis->ExternalQueryInterface(iid, object);
}
// AFX_MANAGE_STATE makes g_otherState current for the rest of this scope and restores the earlier
// state on leaving. The value read here is therefore g_otherState, while the caller sees its own
// state again afterwards.
HRESULT CDerived::XProbe::Probe(void** holder, AFX_MODULE_STATE** state) {
    METHOD_PROLOGUE_EX_(CDerived, Probe)
    AFX_MANAGE_STATE(&g_otherState)
    *holder = pThis;
    *state = AfxGetModuleState();
    return S_OK;
}

// DISPPARAMS lists arguments last first, so rgvarg[0] is the method's last parameter. The vector
// is taken by value and lives through the call, and no named arguments are passed.
HRESULT invoke(IDispatch* object, DISPID id, std::vector<VARIANT> argsLastFirst, VARIANT* result) {
    DISPPARAMS params{argsLastFirst.data(), nullptr, static_cast<UINT>(argsLastFirst.size()), 0};
    return object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

VARIANT longValue(LONG v) {
    VARIANT out;
    VariantInit(&out);
    out.vt = VT_I4;
    out.lVal = v;
    return out;
}

} // namespace

// The dispatch map: names (any case) to identifiers, calls with their arguments in order,
// entries of the base class found too; no IDispatch before automation is switched on.
TEST(Automation, DispatchMapNamesAndCallsMethodsAlongTheChain) {
    CDerived object;
    // Before EnableAutomation the object offers no IDispatch.
    EXPECT_EQ(object.GetIDispatch(FALSE), nullptr);
    object.EnableAutomation();
    IDispatch* dispatch = object.GetIDispatch(FALSE);
    ASSERT_NE(dispatch, nullptr);

    const struct {
        const char16_t* name;
        HRESULT hr;
        DISPID id;
    } names[] = {{u"Add", S_OK, 1},
                 {u"aDD", S_OK, 1},
                 {u"Length", S_OK, 2},
                 {u"HTMLElementEvents2_onclick", S_OK, -600},
                 {u"Ad", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}};
    // Names match in any letter case, and "Ad" is no prefix match. A failed lookup also writes
    // DISPID_UNKNOWN over the preset 12345.
    for (const auto& n : names) {
        LPOLESTR name = const_cast<LPOLESTR>(n.name);
        DISPID id = 12345;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), n.hr);
        EXPECT_EQ(id, n.id);
    }

    VARIANT result;
    VariantInit(&result);
    // Add(40, 2): the first argument is the last of the array.
    ASSERT_EQ(invoke(dispatch, 1, {longValue(2), longValue(40)}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 42);
    // One argument for a two-parameter method is refused before Add runs; identifier 77 is in
    // neither map.
    EXPECT_EQ(invoke(dispatch, 1, {longValue(2)}, &result), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(invoke(dispatch, 77, {}, &result), DISP_E_MEMBERNOTFOUND);

    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"Tarnwick");
    ASSERT_EQ(invoke(dispatch, 2, {text}, &result), S_OK);
    EXPECT_EQ(result.lVal, 8);
    VariantClear(&text);

    VARIANT event;
    VariantInit(&event);
    event.vt = VT_DISPATCH;
    event.pdispVal = dispatch;
    // A method returning VT_EMPTY needs no result. The -600 entry of the base's map is reached
    // through the derived object.
    ASSERT_EQ(invoke(dispatch, -600, {event}, nullptr), S_OK);
    EXPECT_EQ(object.clicked, std::vector<IDispatch*>{dispatch});
}

// The interface map: its entries, the base class's, the automation IDispatch; each answer counted
// once on the object; a nested object reaches its holder and runs under the module state it sets.
TEST(Automation, InterfaceMapAnswersAlongTheChainWithOneCount) {
    CDerived object;
    void* found = nullptr;
    EXPECT_EQ(object.InternalQueryInterface(IID_IDispatch, &found), E_NOINTERFACE);
    object.EnableAutomation();
    // Reads the count by adding one reference and taking it back, the same way countOf does below.
    const ULONG count = object.InternalAddRef() - 1;
    object.InternalRelease();

    ASSERT_EQ(object.ExternalQueryInterface(DIID_HTMLElementEvents2, &found), S_OK);
    EXPECT_EQ(found, object.GetIDispatch(FALSE));
    ASSERT_EQ(object.ExternalQueryInterface(IID_IProbe, &found), S_OK);
    auto* probe = static_cast<IProbe*>(found);
    EXPECT_EQ(probe, &object.m_xProbe);
    // Each of the two successful external queries added one reference to the object itself.
    EXPECT_EQ(object.InternalAddRef() - 1, count + 2);
    object.InternalRelease();

    void* holder = nullptr;
    AFX_MODULE_STATE* during = nullptr;
    AFX_MODULE_STATE* before = AfxGetModuleState();
    ASSERT_EQ(probe->Probe(&holder, &during), S_OK);
    EXPECT_EQ(holder, &object);
    EXPECT_EQ(during, &g_otherState);
    EXPECT_EQ(AfxGetModuleState(), before); // the guard restored it

    // The nested object's references are its holder's.
    probe->Release();
    probe->Release();
    EXPECT_EQ(object.InternalAddRef() - 1, count);
    object.InternalRelease();
    // No map lists IID_IConnectionPoint; the failed query also clears the out pointer.
    EXPECT_EQ(object.ExternalQueryInterface(IID_IConnectionPoint, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
}

// The event sink map: a control's event reaches the handler listed for the control and the event,
// with its parameters (by reference where the map says so); other events are not taken.
TEST(Automation, EventSinkMapRoutesAControlsEventsToTheirHandlers) {
    CDerived object;
    object.EnableAutomation();
    IDispatch* frame = object.GetIDispatch(FALSE);
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocString(u"http://127.0.0.1/client/");

    // Listed last first: complete[1] is the frame and complete[0] the url passed by reference. The
    // handler's VARIANT* is the url variable itself.
    VARIANT complete[2];
    VariantInit(&complete[0]);
    complete[0].vt = VT_VARIANT | VT_BYREF;
    complete[0].pvarVal = &url;
    VariantInit(&complete[1]);
    complete[1].vt = VT_DISPATCH;
    complete[1].pdispVal = frame;
    DISPPARAMS params{complete, nullptr, 2, 0};
    // True means the map holds an entry for control 1000 and event 259. Another control or another
    // event is not taken.
    EXPECT_TRUE(object.OnEvent(1000, 259, &params));
    EXPECT_EQ(object.frames, std::vector<IDispatch*>{frame});
    EXPECT_FALSE(object.OnEvent(1001, 259, &params));
    EXPECT_FALSE(object.OnEvent(1000, 252, &params));

    VARIANT empty;
    VariantInit(&empty);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // Seven parameters in reverse order: before[6] is the frame, before[5] the url and before[0]
    // the pointer to cancel. The rest point at one empty VARIANT.
    VARIANT before[7];
    for (VARIANT& v : before) {
        VariantInit(&v);
        v.vt = VT_VARIANT | VT_BYREF;
        v.pvarVal = &empty;
    }
    before[0].vt = VT_BOOL | VT_BYREF;
    before[0].pboolVal = &cancel;
    before[5].pvarVal = &url;
    before[6].vt = VT_DISPATCH;
    before[6].pdispVal = frame;
    DISPPARAMS beforeParams{before, nullptr, 7, 0};
    EXPECT_TRUE(object.OnEvent(1000, 250, &beforeParams));
    EXPECT_EQ(cancel, VARIANT_TRUE);
    // Two entries: one from OnComplete above, one from OnBefore.
    EXPECT_EQ(object.urls, (std::vector<std::u16string>{u"http://127.0.0.1/client/",
                                                        u"http://127.0.0.1/client/"}));
    VariantClear(&url);
}

namespace {

// An object with one events interface, DIID_HTMLAnchorEvents2, as a link element offers it.
class EventSource : public IConnectionPointContainer {
public:
    // Answers only IUnknown and IConnectionPointContainer, counting each answer on the source.
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IConnectionPointContainer) {
            *object = static_cast<IConnectionPointContainer*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return --count; }
    HRESULT EnumConnectionPoints(void**) override { return E_NOTIMPL; }
    // Only the point's own events interface is found, and the point handed out gets a reference
    // for the caller.
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** found) override {
        if (iid != point.iid()) {
            *found = nullptr;
            return CONNECT_E_NOCONNECTION;
        }
        *found = &point;
        point.AddRef();
        return S_OK;
    }
    ULONG count = 1;
    platform::ole::ConnectionPoint point{this, DIID_HTMLAnchorEvents2};
};

ULONG countOf(CCmdTarget& object) {
    const ULONG count = object.InternalAddRef() - 1;
    object.InternalRelease();
    return count;
}

} // namespace

// Subscribing without a counted reference: the sink's count is as before, the events reach it
// until the subscription is cancelled; another events interface cannot be subscribed to.
TEST(Automation, ConnectionAdviseAndUnadviseKeepTheSinksCount) {
    CDerived object;
    object.EnableAutomation();
    IDispatch* sink = object.GetIDispatch(FALSE);
    EventSource source;
    const ULONG before = countOf(object);
    DWORD cookie = 0;
    ASSERT_TRUE(AfxConnectionAdvise(&source, DIID_HTMLAnchorEvents2, sink, FALSE, &cookie));
    EXPECT_NE(cookie, 0u);
    EXPECT_EQ(countOf(object), before);
    EXPECT_EQ(source.point.sinkCount(), 1u);

    VARIANT event;
    VariantInit(&event);
    event.vt = VT_DISPATCH;
    event.pdispVal = sink;
    DISPPARAMS params{&event, nullptr, 1, 0};
    // Firing -600 reaches Click through CBase's dispatch map.
    source.point.fire(-600, &params);
    EXPECT_EQ(object.clicked.size(), 1u);

    ASSERT_TRUE(AfxConnectionUnadvise(&source, DIID_HTMLAnchorEvents2, sink, FALSE, cookie));
    EXPECT_EQ(countOf(object), before);
    EXPECT_EQ(source.point.sinkCount(), 0u);
    source.point.fire(-600, &params);
    EXPECT_EQ(object.clicked.size(), 1u);
    // A cookie already used to unsubscribe is refused, with no change to the count.
    EXPECT_FALSE(AfxConnectionUnadvise(&source, DIID_HTMLAnchorEvents2, sink, FALSE, cookie));
    EXPECT_EQ(countOf(object), before);

    DWORD other = 0;
    // The source offers no connection point for DIID_HTMLElementEvents2, so the advise fails.
    EXPECT_FALSE(AfxConnectionAdvise(&source, DIID_HTMLElementEvents2, sink, FALSE, &other));
    EXPECT_EQ(source.count, 1u); // every reference to the source was given back
}

namespace {

// An automation object that records the call it gets and answers with a result of its own.
class RecordingDispatch : public IDispatch {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return --count; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO*, UINT*) override {
        lastId = id;
        lastFlags = flags;
        types.clear();
        // Walks rgvarg from its last element to its first, so types is recorded in the order the
        // parameters were declared.
        for (UINT i = params->cArgs; i-- > 0;) {
            types.push_back(params->rgvarg[i].vt);
            if (params->rgvarg[i].vt == VT_BSTR)
                text = params->rgvarg[i].bstrVal;
            if (params->rgvarg[i].vt == (VT_VARIANT | VT_BYREF))
                pointers.push_back(params->rgvarg[i].pvarVal);
        }
        // Only identifier 203 answers with itself as VT_DISPATCH, adding the reference the caller
        // owns, so count goes from 1 to 2.
        if (result && id == 203) {
            result->vt = VT_DISPATCH;
            result->pdispVal = this;
            AddRef();
        }
        return S_OK;
    }
    ULONG count = 1;
    DISPID lastId = 0;
    WORD lastFlags = 0;
    std::vector<VARTYPE> types;
    std::u16string text;
    std::vector<VARIANT*> pointers;
};

} // namespace

// InvokeHelper passes the arguments in order, typed by the VTS string (a text as a BSTR, the
// variant pointers as they are), and hands a counted interface back for a VT_DISPATCH result.
TEST(Automation, InvokeHelperPassesArgumentsAsTheirTypesSay) {
    RecordingDispatch control;
    VARIANT empty;
    VariantInit(&empty);
    ASSERT_EQ(AfxInvokeHelper(&control, 104, DISPATCH_METHOD, VT_EMPTY, nullptr,
                              VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT,
                              u"http://127.0.0.1:8047/client/", &empty, &empty, &empty, &empty),
              S_OK);
    EXPECT_EQ(control.lastId, 104);
    EXPECT_EQ(control.lastFlags, DISPATCH_METHOD);
    EXPECT_EQ(control.types,
              (std::vector<VARTYPE>{VT_BSTR, VT_VARIANT | VT_BYREF, VT_VARIANT | VT_BYREF,
                                    VT_VARIANT | VT_BYREF, VT_VARIANT | VT_BYREF}));
    EXPECT_EQ(control.text, u"http://127.0.0.1:8047/client/");
    EXPECT_EQ(control.pointers, (std::vector<VARIANT*>{&empty, &empty, &empty, &empty}));

    IDispatch* document = nullptr;
    ASSERT_EQ(
        AfxInvokeHelper(&control, 203, DISPATCH_PROPERTYGET, VT_DISPATCH, &document, VTS_NONE),
        S_OK);
    EXPECT_EQ(document, &control);
    EXPECT_EQ(control.count, 2u);
    document->Release();
    // A parameter string this helper does not accept is refused with DISP_E_BADVARTYPE.
    EXPECT_EQ(AfxInvokeHelper(&control, 1, DISPATCH_METHOD, VT_EMPTY, nullptr, "\x1F", 0),
              DISP_E_BADVARTYPE);

    // A VARIANT passed by value is the call's own copy: what the copy counted is given back.
    VARIANT holding;
    VariantInit(&holding);
    holding.vt = VT_DISPATCH;
    holding.pdispVal = &control; // lent: the test keeps its own count
    // Taken before the call, so any reference the helper's copy of holding added and kept would
    // show as a difference.
    const ULONG before = control.count;
    ASSERT_EQ(
        AfxInvokeHelper(&control, 105, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &holding),
        S_OK);
    EXPECT_EQ(control.types, (std::vector<VARTYPE>{VT_DISPATCH}));
    EXPECT_EQ(control.count, before) << "the copy's reference was not given back";
}
