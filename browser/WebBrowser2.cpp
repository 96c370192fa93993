/*
 * Makes the web browser control as a child window of the given parent.
 */
#include "browser/WebBrowser2.h"

#include "platform/ole/Guid.h"

IMPLEMENT_DYNCREATE(CWebBrowser2, CWnd)

CWebBrowser2::~CWebBrowser2() = default;

BOOL CWebBrowser2::Create(LPCWSTR, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                          UINT id, CCreateContext*) {
    // The class name and creation context arguments are not used here.
    return CreateControl(CLSID_WebBrowser, windowName, style, rect, parent, id);
}
