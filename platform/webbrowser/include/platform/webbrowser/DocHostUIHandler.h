#pragma once

// The interface a web browser control asks on its client site for the host's decisions: its
// context menu, borders and scroll bars, its own user interface, keys, and the object page scripts
// see as window.external. Methods in the interface's slot order; the interfaces it only passes
// along are opaque here.

#include "platform/ole/Unknown.h"
#include "platform/user/WinUser.h"

struct IOleInPlaceActiveObject;
struct IOleCommandTarget;
struct IOleInPlaceFrame;
struct IOleInPlaceUIWindow;
struct IDropTarget;
struct IDataObject;

struct DOCHOSTUIINFO {
    ULONG cbSize;
    DWORD dwFlags;
    DWORD dwDoubleClick;
    OLECHAR* pchHostCss;
    OLECHAR* pchHostNS;
};

constexpr DWORD DOCHOSTUIFLAG_NO3DBORDER = 0x00000004;
constexpr DWORD DOCHOSTUIFLAG_SCROLL_NO = 0x00000008;
constexpr DWORD DOCHOSTUIDBLCLK_DEFAULT = 0;

struct IDocHostUIHandler : IUnknown {
    virtual HRESULT ShowContextMenu(DWORD menuId, POINT* point, IUnknown* commandTarget,
                                    IDispatch* object) = 0;
    virtual HRESULT GetHostInfo(DOCHOSTUIINFO* info) = 0;
    virtual HRESULT ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject,
                           IOleCommandTarget* commandTarget, IOleInPlaceFrame* frame,
                           IOleInPlaceUIWindow* documentWindow) = 0;
    virtual HRESULT HideUI() = 0;
    virtual HRESULT UpdateUI() = 0;
    virtual HRESULT EnableModeless(BOOL enable) = 0;
    virtual HRESULT OnDocWindowActivate(BOOL activate) = 0;
    virtual HRESULT OnFrameWindowActivate(BOOL activate) = 0;
    virtual HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL isFrame) = 0;
    virtual HRESULT TranslateAccelerator(MSG* message, const GUID* commandGroup,
                                         DWORD commandId) = 0;
    virtual HRESULT GetOptionKeyPath(LPOLESTR* key, DWORD reserved) = 0;
    virtual HRESULT GetDropTarget(IDropTarget* dropTarget, IDropTarget** replacement) = 0;
    virtual HRESULT GetExternal(IDispatch** external) = 0;
    virtual HRESULT TranslateUrl(DWORD translate, LPWSTR urlIn, LPWSTR* urlOut) = 0;
    virtual HRESULT FilterDataObject(IDataObject* object, IDataObject** replacement) = 0;

protected:
    ~IDocHostUIHandler() = default;
};
