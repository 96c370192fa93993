#pragma once

// The document interfaces the program reads: the document's collection of all elements, an
// element of it by index, and a link's address. A link also offers the connection point for its
// events (DIID_HTMLAnchorEvents2), whose click (-600) goes to each sink with the event object.

#include "platform/ole/ConnectionPoint.h"
#include "platform/ole/Variant.h"

struct IHTMLElementCollection : IDispatch {
    virtual HRESULT get_length(LONG* length) = 0;
    // The element at the index `name` (a number), or null when there is none.
    virtual HRESULT item(VARIANT name, VARIANT index, IDispatch** element) = 0;

protected:
    ~IHTMLElementCollection() = default;
};

struct IHTMLDocument2 : IDispatch {
    virtual HRESULT get_all(IHTMLElementCollection** all) = 0;

protected:
    ~IHTMLDocument2() = default;
};

struct IHTMLAnchorElement : IDispatch {
    virtual HRESULT get_href(BSTR* href) = 0;

protected:
    ~IHTMLAnchorElement() = default;
};

inline constexpr IID IID_IHTMLElementCollection = {
    0x3050F21F, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID DIID_DWebBrowserEvents2 = {
    0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};

namespace platform::webbrowser {

// The control's dispatch identifiers.
constexpr DISPID kNavigate = 104;
constexpr DISPID kDocument = 203;
constexpr DISPID kBeforeNavigate2 = 250;
constexpr DISPID kNavigateComplete2 = 252;
constexpr DISPID kDocumentComplete = 259;
constexpr DISPID kOnClick = -600;

// Makes the web browser control (CLSID_WebBrowser) known to the class library's control
// container (start-up does it once).
void registerWebBrowserControl();

} // namespace platform::webbrowser
