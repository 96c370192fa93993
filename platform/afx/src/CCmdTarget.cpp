/*
 * Forms the base of every command target. It holds the empty root maps for messages, dispatch,
 * interfaces and event sinks, each with a null base link, so every derived chain ends at them. It
 * walks those chains to route commands, control events, interface queries and automation calls.
 * The nested XDispatch forwards reference counting and queries to the outer object and answers
 * names and calls from the dispatch map. It is handed out only after EnableAutomation.
 */
#include "platform/afx/CCmdTarget.h"

#include "platform/ole/ComPtr.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;

// The root table holds only a terminator, so walks end here with no match.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, false, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_DISPMAP* CCmdTarget::GetThisDispatchMap() {
    static const AFX_DISPMAP_ENTRY entries[] = {{nullptr, 0, nullptr, VT_EMPTY, nullptr}};
    static const AFX_DISPMAP map = {nullptr, entries};
    return &map;
}

const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const {
    return GetThisDispatchMap();
}

const AFX_INTERFACEMAP* CCmdTarget::GetThisInterfaceMap() {
    static const AFX_INTERFACEMAP_ENTRY entries[] = {{nullptr, nullptr}};
    static const AFX_INTERFACEMAP map = {nullptr, entries};
    return &map;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const {
    return GetThisInterfaceMap();
}

const AFX_EVENTSINKMAP* CCmdTarget::GetThisEventSinkMap() {
    static const AFX_EVENTSINKMAP_ENTRY entries[] = {{0, 0, nullptr, nullptr}};
    static const AFX_EVENTSINKMAP map = {nullptr, entries};
    return &map;
}

const AFX_EVENTSINKMAP* CCmdTarget::GetEventSinkMap() const {
    return GetThisEventSinkMap();
}

// The most derived map is searched first, so its entry overrides any base entry for the same
// message.
const AFX_MSGMAP_ENTRY* CCmdTarget::findMessageEntry(UINT message, UINT id, UINT code) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->handler; ++entry) {
            if (entry->nMessage != message)
                continue;
            if (entry->command && (entry->nID != id || entry->nCode != code))
                continue;
            return entry;
        }
    }
    return nullptr;
}

// wParam is rebuilt with the identifier in its low word and the code in its high word. The
// handler's result is dropped, and TRUE only means an entry was found.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    const AFX_MSGMAP_ENTRY* entry = findMessageEntry(WM_COMMAND, id, static_cast<UINT>(code));
    if (!entry)
        return FALSE;
    entry->handler(this, MAKEWPARAM(static_cast<int>(id), code), 0);
    return TRUE;
}

void CCmdTarget::EnableAutomation() {
    m_automation = true;
}

// Returns null until EnableAutomation is called; with addRef the caller holds one reference.
IDispatch* CCmdTarget::GetIDispatch(BOOL addRef) {
    if (!m_automation)
        return nullptr;
    if (addRef)
        InternalAddRef();
    return &m_xDispatch;
}

ULONG CCmdTarget::InternalAddRef() {
    return ++m_dwRef;
}

// Releasing at zero returns 0 without calling OnFinalRelease, so an extra release cannot wrap the
// count. OnFinalRelease runs each time the count drops from 1 to 0.
ULONG CCmdTarget::InternalRelease() {
    if (m_dwRef == 0)
        return 0;
    if (--m_dwRef == 0) {
        OnFinalRelease();
        return 0;
    }
    return m_dwRef;
}

// With automation, IUnknown and IDispatch both resolve to the dispatch part. Otherwise the
// interface maps are walked, and IUnknown gets the first entry found. Any success adds one
// reference.
HRESULT CCmdTarget::InternalQueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (m_automation && (iid == IID_IUnknown || iid == IID_IDispatch)) {
        *object = static_cast<IDispatch*>(&m_xDispatch);
    } else {
        for (const AFX_INTERFACEMAP* map = GetInterfaceMap(); map && !*object;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_INTERFACEMAP_ENTRY* entry = map->pEntry; entry->piid; ++entry)
                if (*entry->piid == iid || (iid == IID_IUnknown && !*object)) {
                    *object = entry->pfnInterface(this);
                    // The break leaves only the inner loop; the outer condition then stops the
                    // walk because the object is set.
                    break;
                }
    }
    if (!*object)
        return E_NOINTERFACE;
    InternalAddRef();
    return S_OK;
}

// The first matching entry from the most derived map runs. Its result goes into a temporary
// variant that is then discarded.
BOOL CCmdTarget::OnEvent(UINT controlId, DISPID event, DISPPARAMS* params) {
    for (const AFX_EVENTSINKMAP* map = GetEventSinkMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_EVENTSINKMAP_ENTRY* entry = map->lpEntries; entry->handler; ++entry)
            if (entry->nCtrlID == controlId && entry->dispid == event) {
                platform::ole::Variant ignored;
                entry->handler(this, params, ignored.get());
                return TRUE;
            }
    return FALSE;
}

// The automation IDispatch: its references are the object's; names and calls come from the
// dispatch map.

ULONG CCmdTarget::XDispatch::AddRef() {
    METHOD_PROLOGUE_EX_(CCmdTarget, Dispatch)
    return pThis->ExternalAddRef();
}

ULONG CCmdTarget::XDispatch::Release() {
    METHOD_PROLOGUE_EX_(CCmdTarget, Dispatch)
    return pThis->ExternalRelease();
}

HRESULT CCmdTarget::XDispatch::QueryInterface(REFIID iid, void** object) {
    METHOD_PROLOGUE_EX_(CCmdTarget, Dispatch)
    return pThis->ExternalQueryInterface(iid, object);
}

// No type information is offered, so the count is always 0.
HRESULT CCmdTarget::XDispatch::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CCmdTarget::XDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) {
    if (typeInfo)
        *typeInfo = nullptr;
    return E_NOTIMPL;
}

namespace {

// Names are matched without regard to ASCII case, as automation does.
bool sameName(const char* name, const OLECHAR* asked) {
    // Only A to Z are folded, and name bytes are read as 0 to 255, so "Name" matches "NAME". Both
    // strings must end together.
    for (; *name && *asked; ++name, ++asked) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; };
        if (lower(static_cast<char16_t>(static_cast<unsigned char>(*name))) != lower(*asked))
            return false;
    }
    return *name == 0 && *asked == 0;
}

} // namespace

// Zero names returns E_POINTER. Only names[0] is looked up, and the other ids stay DISPID_UNKNOWN.
// With count 2 the member's id is still written, but DISP_E_UNKNOWNNAME is returned.
HRESULT CCmdTarget::XDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                             DISPID* ids) {
    METHOD_PROLOGUE_EX_(CCmdTarget, Dispatch)
    if (!names || !ids || count == 0)
        return E_POINTER;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    for (const AFX_DISPMAP* map = pThis->GetDispatchMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_DISPMAP_ENTRY* entry = map->lpEntries; entry->handler; ++entry)
            if (names[0] && sameName(entry->lpszName, names[0])) {
                ids[0] = entry->lDispID;
                return count == 1 ? S_OK : DISP_E_UNKNOWNNAME; // named arguments are not offered
            }
    return DISP_E_UNKNOWNNAME;
}

// Only method calls and property reads reach a handler; a property write returns
// DISP_E_MEMBERNOTFOUND.
HRESULT CCmdTarget::XDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                      VARIANT* result, EXCEPINFO*, UINT*) {
    METHOD_PROLOGUE_EX_(CCmdTarget, Dispatch)
    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
        return DISP_E_MEMBERNOTFOUND;
    // Stands in for null params, so handlers can always read cArgs.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    for (const AFX_DISPMAP* map = pThis->GetDispatchMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_DISPMAP_ENTRY* entry = map->lpEntries; entry->handler; ++entry)
            if (entry->lDispID == id)
                return entry->handler(pThis, params ? params : &none, result);
    return DISP_E_MEMBERNOTFOUND;
}
