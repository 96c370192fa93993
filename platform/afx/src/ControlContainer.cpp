/*
 * Keeps a registry of control factories by CLSID and an installed site manager, and builds
 * controls on them: a container makes one site per control id through the manager, and the site
 * makes the control through the factory registered for its CLSID, subscribes its event sink to the
 * control's events and hands those events to the container window's OnEvent. A manager must be
 * installed with AfxEnableControlContainer and the CLSID registered before CreateControl can
 * succeed. The container owns its sites, and each site releases its control, subscription and
 * window when it is destroyed.
 */
#include "platform/afx/ControlContainer.h"

#include "platform/ole/ComPtr.h"

#include "platform/afx/CWnd.h"
#include "platform/afx/Connection.h"
#include "platform/afx/InvokeHelper.h"
#include "platform/user/Windows.h"

#include <vector>

namespace {

// Null until AfxEnableControlContainer runs; while null, every CreateControl of a container fails.
COccManager*& installedManager() {
    static COccManager* manager = nullptr;
    return manager;
}

struct Registered {
    CLSID clsid;
    platform::afx::ControlFactory factory;
};

// Holds at most one entry per CLSID, because registering first removes any earlier entry.
std::vector<Registered>& factories() {
    static std::vector<Registered> all;
    return all;
}

// Linear search; null for an unregistered CLSID, which makes the site's CreateControl return
// E_FAIL.
platform::afx::ControlFactory factoryOf(REFCLSID clsid) {
    for (const Registered& r : factories())
        if (r.clsid == clsid)
            return r.factory;
    return nullptr;
}

} // namespace

namespace platform::afx {

// A second registration replaces the first, and the entry moves to the end of the list.
void registerControlClass(REFCLSID clsid, ControlFactory factory) {
    unregisterControlClass(clsid);
    factories().push_back({clsid, factory});
}

void unregisterControlClass(REFCLSID clsid) {
    std::erase_if(factories(), [&](const Registered& r) { return r.clsid == clsid; });
}

} // namespace platform::afx

COleControlSite* COccManager::CreateSite(COleControlContainer* container) {
    return new COleControlSite(container);
}

// A null manager installs the function's own default one; each call replaces the manager installed
// before.
void AfxEnableControlContainer(COccManager* manager) {
    static COccManager defaultManager;
    installedManager() = manager ? manager : &defaultManager;
}

COccManager* AfxGetOccManager() {
    return installedManager();
}

COleControlContainer::COleControlContainer(CWnd* window) : m_pWnd(window) {}

COleControlContainer::~COleControlContainer() = default;

BOOL COleControlContainer::CreateControl(CWnd* control, REFCLSID clsid, LPCWSTR windowName,
                                         DWORD style, const RECT& rect, UINT id,
                                         const void* initData, WORD initSize) {
    COccManager* manager = AfxGetOccManager();
    // One site per control id: a duplicate id is refused before any site is made.
    if (!manager || m_sites.contains(id))
        return FALSE;
    // The unique_ptr deletes a site whose control could not be made, and its destructor runs
    // disconnect on whatever part was set.
    std::unique_ptr<COleControlSite> site(manager->CreateSite(this));
    if (!site || FAILED(site->CreateControl(control, clsid, windowName, style, rect, id, initData,
                                            initSize)))
        return FALSE;
    // The container keeps the site from here on; the site goes, and disconnects, when the
    // container does.
    m_sites[id] = std::move(site);
    return TRUE;
}

// Null for an id the container holds no site for.
COleControlSite* COleControlContainer::FindItem(UINT id) const {
    const auto found = m_sites.find(id);
    return found == m_sites.end() ? nullptr : found->second.get();
}

// The site's own identity is its event sink's; what else it answers for, its interface map says
// (a derived site adds the host's interfaces).
BEGIN_INTERFACE_MAP(COleControlSite, CCmdTarget)
INTERFACE_PART(COleControlSite, IID_IUnknown, EventSink)
END_INTERFACE_MAP()

COleControlSite::COleControlSite(COleControlContainer* container)
    : m_pCtrlCont(container), m_pModuleState(AfxGetModuleState()) {}

COleControlSite::~COleControlSite() {
    disconnect();
}

// The unadvise comes first because it needs the control's connection point, and it passes FALSE as
// the advise did. Each field is reset after use, so a second call does nothing.
void COleControlSite::disconnect() {
    if (m_pObject && m_dwEventSink)
        AfxConnectionUnadvise(m_pObject, m_iidEvents, &m_xEventSink, FALSE, m_dwEventSink);
    m_dwEventSink = 0;
    // The control closes with its site: its window goes, and with it what the control held of
    // the site (a control the program still holds a reference to outlives its site).
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    if (m_pDispatch)
        m_pDispatch->Release();
    m_pDispatch = nullptr;
    if (m_pObject)
        m_pObject->Release();
    m_pObject = nullptr;
}

// Fails with E_FAIL, leaving the site empty, when the CLSID has no factory, the container has no
// window, or the factory gives no object.
HRESULT COleControlSite::CreateControl(CWnd* control, REFCLSID clsid, LPCWSTR windowName,
                                       DWORD style, const RECT& rect, UINT id, const void* initData,
                                       WORD initSize) {
    const platform::afx::ControlFactory factory = factoryOf(clsid);
    if (!factory || !m_pCtrlCont || !m_pCtrlCont->m_pWnd)
        return E_FAIL;
    platform::ole::ComPtr<IUnknown> site;
    // The site's IUnknown, which the interface map answers with the event sink, is what the
    // factory receives as the control's site.
    ExternalQueryInterface(IID_IUnknown, site.putVoid());
    platform::afx::ControlCreation creation{
        m_pCtrlCont->m_pWnd->m_hWnd, rect, id, style, windowName, site.get(), initData, initSize};
    platform::afx::CreatedControl created;
    const bool made = factory(creation, created);
    if (!made || !created.object)
        return E_FAIL;
    // Kept without a further AddRef; disconnect releases it.
    m_pObject = created.object;
    m_hWnd = created.window;
    m_nID = id;
    m_iidEvents = created.events;
    void* dispatch = nullptr;
    // Without IDispatch, m_pDispatch stays null and InvokeHelperV returns E_POINTER.
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IDispatch, &dispatch)))
        m_pDispatch = static_cast<IDispatch*>(dispatch);
    // The control's events reach the container window's event sink map; the subscription does
    // not keep the site alive (the container does).
    if (!(m_iidEvents == IID_NULL))
        AfxConnectionAdvise(m_pObject, m_iidEvents, &m_xEventSink, FALSE, &m_dwEventSink);
    // A windowless control gets no subclassing, but still learns its site.
    if (control && m_hWnd)
        control->SubclassWindow(m_hWnd);
    if (control)
        control->m_pCtrlSite = this;
    return S_OK;
}

HRESULT COleControlSite::InvokeHelperV(DISPID id, WORD flags, VARTYPE vtReturn, void* result,
                                       const char* params, va_list arguments) {
    return AfxInvokeHelperV(m_pDispatch, id, flags, vtReturn, result, params, arguments);
}

// Both counts go to the site itself, so a reference to the sink is a reference to the site.
ULONG COleControlSite::XEventSink::AddRef() {
    METHOD_PROLOGUE_EX_(COleControlSite, EventSink)
    return pThis->ExternalAddRef();
}

ULONG COleControlSite::XEventSink::Release() {
    METHOD_PROLOGUE_EX_(COleControlSite, EventSink)
    return pThis->ExternalRelease();
}

// The sink answers IUnknown, IDispatch and the control's events interface as its own; anything
// else goes through the site's interface map.
HRESULT COleControlSite::XEventSink::QueryInterface(REFIID iid, void** object) {
    METHOD_PROLOGUE_EX_(COleControlSite, EventSink)
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == pThis->m_iidEvents) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    return pThis->ExternalQueryInterface(iid, object);
}

// No type information is offered, so a caller must already know the events' DISPIDs.
HRESULT COleControlSite::XEventSink::GetTypeInfoCount(UINT* count) {
    if (count)
        *count = 0;
    return S_OK;
}

HRESULT COleControlSite::XEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) {
    if (typeInfo)
        *typeInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT COleControlSite::XEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

// Runs the window's handler under the module state the site was made in, and names the control by
// its id; the result arguments are left untouched, and S_OK is returned even when there is no
// window.
HRESULT COleControlSite::XEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params,
                                            VARIANT*, EXCEPINFO*, UINT*) {
    METHOD_PROLOGUE_EX_(COleControlSite, EventSink)
    AFX_MANAGE_STATE(pThis->m_pModuleState)
    CWnd* window = pThis->m_pCtrlCont ? pThis->m_pCtrlCont->m_pWnd : nullptr;
    if (window)
        window->OnEvent(pThis->m_nID, id, params);
    return S_OK;
}
