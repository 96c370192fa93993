#pragma once

#include "platform/afx/ControlContainer.h"
#include "platform/webbrowser/DocHostUIHandler.h"

// A control site that answers, on top of everything the platform's site does, for the host's
// decisions (IDocHostUIHandler): no border, no scroll bars, no context menu, no browser user
// interface, the browser's own keys, and the script bridge object as the page's window.external.
class CCustomControlSite : public COleControlSite {
public:
    explicit CCustomControlSite(COleControlContainer* container) : COleControlSite(container) {}
    ~CCustomControlSite() override;

    BEGIN_INTERFACE_PART(DocHostUIHandler, IDocHostUIHandler)
    HRESULT ShowContextMenu(DWORD menuId, POINT* point, IUnknown* commandTarget,
                            IDispatch* object) override;
    HRESULT GetHostInfo(DOCHOSTUIINFO* info) override;
    HRESULT ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject,
                   IOleCommandTarget* commandTarget, IOleInPlaceFrame* frame,
                   IOleInPlaceUIWindow* documentWindow) override;
    HRESULT HideUI() override;
    HRESULT UpdateUI() override;
    HRESULT EnableModeless(BOOL enable) override;
    HRESULT OnDocWindowActivate(BOOL activate) override;
    HRESULT OnFrameWindowActivate(BOOL activate) override;
    HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL isFrame) override;
    HRESULT TranslateAccelerator(MSG* message, const GUID* commandGroup, DWORD commandId) override;
    HRESULT GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
    HRESULT GetDropTarget(IDropTarget* dropTarget, IDropTarget** replacement) override;
    HRESULT GetExternal(IDispatch** external) override;
    HRESULT TranslateUrl(DWORD translate, LPWSTR urlIn, LPWSTR* urlOut) override;
    HRESULT FilterDataObject(IDataObject* object, IDataObject** replacement) override;
    END_INTERFACE_PART(DocHostUIHandler)

protected:
    DECLARE_INTERFACE_MAP()
};
