#pragma once

// The class library's container for embedded (ActiveX) controls. Once AfxEnableControlContainer
// installed a manager, every dialog whose template holds such controls gets a container, and the
// manager makes a site in it for each control; the site creates the control (by its class id,
// from the factories the platform registered), hands its events to the dialog's event sink map,
// and answers for the interfaces of its interface map. Without a manager, or when a control
// cannot be made, the dialog cannot be made either.

#include "platform/afx/CCmdTarget.h"
#include "platform/afx/ModuleState.h"
#include "platform/ole/ConnectionPoint.h"

#include <map>
#include <memory>

class CWnd;
class COleControlContainer;
class COleControlSite;

class COccManager : public CCmdTarget {
public:
    ~COccManager() override = default;
    // A new site in the container (which owns it from then on).
    virtual COleControlSite* CreateSite(COleControlContainer* container);
};

// Installs the manager the containers ask for their sites (a default one when null). The
// manager must live as long as any dialog may be made.
void AfxEnableControlContainer(COccManager* manager = nullptr);
COccManager* AfxGetOccManager();

// The controls of one window, by control identifier; made with the window's first control and
// destroyed with the window.
class COleControlContainer {
public:
    explicit COleControlContainer(CWnd* window);
    ~COleControlContainer();
    COleControlContainer(const COleControlContainer&) = delete;
    COleControlContainer& operator=(const COleControlContainer&) = delete;

    // Makes the control in a site the manager gives; false (and no site kept) when it cannot be
    // made.
    BOOL CreateControl(CWnd* control, REFCLSID clsid, LPCWSTR windowName, DWORD style,
                       const RECT& rect, UINT id, const void* initData = nullptr,
                       WORD initSize = 0);
    COleControlSite* FindItem(UINT id) const;

    CWnd* m_pWnd;

private:
    std::map<UINT, std::unique_ptr<COleControlSite>> m_sites;
};

class COleControlSite : public CCmdTarget {
public:
    explicit COleControlSite(COleControlContainer* container);
    ~COleControlSite() override;

    // Makes the control of the class, its window a child of the container's window.
    virtual HRESULT CreateControl(CWnd* control, REFCLSID clsid, LPCWSTR windowName, DWORD style,
                                  const RECT& rect, UINT id, const void* initData, WORD initSize);
    // Calls the control's IDispatch (see InvokeHelper.h); a failed call leaves the result as it
    // was.
    HRESULT InvokeHelperV(DISPID id, WORD flags, VARTYPE vtReturn, void* result, const char* params,
                          va_list arguments);

    COleControlContainer* m_pCtrlCont;
    HWND m_hWnd = nullptr;
    UINT m_nID = 0;
    IUnknown* m_pObject = nullptr;    // the control, counted
    IDispatch* m_pDispatch = nullptr; // its automation interface, counted
    AFX_MODULE_STATE* m_pModuleState; // the state its nested interfaces make current
    DWORD m_dwEventSink = 0;          // the cookie of the site's subscription to its events
    IID m_iidEvents{};

protected:
    DECLARE_INTERFACE_MAP()

    // The control's events, handed to the container window's event sink map.
    BEGIN_INTERFACE_PART(EventSink, IDispatch)
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;
    END_INTERFACE_PART(EventSink)

private:
    void disconnect();
};

namespace platform::afx {

// What a control class is made with, and what it gives back.
struct ControlCreation {
    HWND parent;
    RECT rect;
    UINT id;
    DWORD style;
    LPCWSTR windowName;
    IUnknown* site; // the control asks its site for the host's interfaces
    const void* initData;
    WORD initSize;
};
struct CreatedControl {
    IUnknown* object = nullptr; // counted, handed to the site
    HWND window = nullptr;      // the control's window, a child of the parent with its id
    IID events{};               // the events interface it fires through its connection point
};
using ControlFactory = bool (*)(const ControlCreation& creation, CreatedControl& created);

// Makes the control class known by its class id (the platform registers its controls).
void registerControlClass(REFCLSID clsid, ControlFactory factory);
void unregisterControlClass(REFCLSID clsid);

} // namespace platform::afx
