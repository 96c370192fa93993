#include "browser/CustomControlSite.h"

#include "app/LoginApp.h"
#include "browser/ImpIDispatch.h"

BEGIN_INTERFACE_MAP(CCustomControlSite, COleControlSite)
INTERFACE_PART(CCustomControlSite, IID_IDocHostUIHandler, DocHostUIHandler)
END_INTERFACE_MAP()

CCustomControlSite::~CCustomControlSite() = default;

// Each method of the handler reaches its site and runs with the site's module state current.
#define HOST_METHOD_PROLOGUE                                                                       \
    METHOD_PROLOGUE_EX_(CCustomControlSite, DocHostUIHandler)                                      \
    AFX_MANAGE_STATE(pThis->m_pModuleState)

// The handler has no count of its own: its references and interfaces are its site's.

ULONG CCustomControlSite::XDocHostUIHandler::AddRef() {
    HOST_METHOD_PROLOGUE
    return pThis->ExternalAddRef();
}

ULONG CCustomControlSite::XDocHostUIHandler::Release() {
    HOST_METHOD_PROLOGUE
    return pThis->ExternalRelease();
}

HRESULT CCustomControlSite::XDocHostUIHandler::QueryInterface(REFIID iid, void** object) {
    HOST_METHOD_PROLOGUE
    return pThis->ExternalQueryInterface(iid, object);
}

// The host shows the menu itself, which is to say none: the page has no context menu.
HRESULT CCustomControlSite::XDocHostUIHandler::ShowContextMenu(DWORD, POINT*, IUnknown*,
                                                               IDispatch*) {
    HOST_METHOD_PROLOGUE
    return S_OK;
}

// No 3-D border and no scroll bars; double clicks as the browser does them.
HRESULT CCustomControlSite::XDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* info) {
    HOST_METHOD_PROLOGUE
    info->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

// The host claims the user interface: the browser shows no menus or toolbars of its own.
HRESULT CCustomControlSite::XDocHostUIHandler::ShowUI(DWORD, IOleInPlaceActiveObject*,
                                                      IOleCommandTarget*, IOleInPlaceFrame*,
                                                      IOleInPlaceUIWindow*) {
    HOST_METHOD_PROLOGUE
    return S_OK;
}

HRESULT CCustomControlSite::XDocHostUIHandler::HideUI() {
    HOST_METHOD_PROLOGUE
    return S_OK;
}

HRESULT CCustomControlSite::XDocHostUIHandler::UpdateUI() {
    HOST_METHOD_PROLOGUE
    return S_OK;
}

HRESULT CCustomControlSite::XDocHostUIHandler::EnableModeless(BOOL) {
    HOST_METHOD_PROLOGUE
    return E_NOTIMPL;
}

HRESULT CCustomControlSite::XDocHostUIHandler::OnDocWindowActivate(BOOL) {
    HOST_METHOD_PROLOGUE
    return E_NOTIMPL;
}

HRESULT CCustomControlSite::XDocHostUIHandler::OnFrameWindowActivate(BOOL) {
    HOST_METHOD_PROLOGUE
    return E_NOTIMPL;
}

HRESULT CCustomControlSite::XDocHostUIHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
    HOST_METHOD_PROLOGUE
    return E_NOTIMPL;
}

// The keystroke is not taken: the browser applies its own accelerators.
HRESULT CCustomControlSite::XDocHostUIHandler::TranslateAccelerator(MSG*, const GUID*, DWORD) {
    HOST_METHOD_PROLOGUE
    return S_FALSE;
}

HRESULT CCustomControlSite::XDocHostUIHandler::GetOptionKeyPath(LPOLESTR*, DWORD) {
    HOST_METHOD_PROLOGUE
    return E_NOTIMPL;
}

HRESULT CCustomControlSite::XDocHostUIHandler::GetDropTarget(IDropTarget*, IDropTarget**) {
    HOST_METHOD_PROLOGUE
    return E_NOTIMPL;
}

// The page's window.external: the application's script bridge object, counted once per hand-out.
// It only reads what start-up set before any browser existed, so it takes no state guard.
HRESULT CCustomControlSite::XDocHostUIHandler::GetExternal(IDispatch** external) {
    *external = theApp.m_pScriptBridge;
    if (*external)
        (*external)->AddRef();
    return S_OK;
}

HRESULT CCustomControlSite::XDocHostUIHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR*) {
    HOST_METHOD_PROLOGUE
    return E_NOTIMPL;
}

HRESULT CCustomControlSite::XDocHostUIHandler::FilterDataObject(IDataObject*, IDataObject**) {
    HOST_METHOD_PROLOGUE
    return E_NOTIMPL;
}
