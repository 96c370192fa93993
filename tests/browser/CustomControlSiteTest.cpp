#include "browser/CustomControlSite.h"
#include "browser/CustomOccManager.h"
#include "browser/ImpIDispatch.h"
#include "browser/WebBrowser2.h"

#include "app/LoginApp.h"

#include "platform/user/Windows.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window with a control container and one site the application's manager made in it.
struct HostedSite {
    HostedSite() {
        WNDCLASSW plain{};
        plain.lpfnWndProc = &DefWindowProcW;
        plain.lpszClassName = u"SiteTestHost";
        RegisterClassW(&plain);
        window.SubclassWindow(CreateWindowExW(0, u"SiteTestHost", u"", WS_POPUP, 0, 0, 100, 100,
                                              nullptr, nullptr, nullptr, nullptr));
        container = std::make_unique<COleControlContainer>(&window);
        site.reset(manager.CreateSite(container.get()));
    }
    ~HostedSite() {
        site.reset();
        container.reset();
        window.DestroyWindow();
    }
    IDocHostUIHandler* handler() {
        void* found = nullptr;
        EXPECT_EQ(site->ExternalQueryInterface(IID_IDocHostUIHandler, &found), S_OK);
        return static_cast<IDocHostUIHandler*>(found);
    }
    ULONG siteCount() {
        const ULONG count = site->InternalAddRef() - 1;
        site->InternalRelease();
        return count;
    }

    CCustomOccManager manager;
    CWnd window;
    std::unique_ptr<COleControlContainer> container;
    std::unique_ptr<COleControlSite> site;
};

} // namespace

// The manager makes custom sites; the site answers for the host's decisions, and for what the
// platform's site answers for besides; the handler's references are the site's.
TEST(BrowserHost, SiteAnswersForTheHostsDecisionsWithTheSitesReferences) {
    HostedSite hosted;
    ASSERT_NE(dynamic_cast<CCustomControlSite*>(hosted.site.get()), nullptr);
    const ULONG before = hosted.siteCount();
    IDocHostUIHandler* handler = hosted.handler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(hosted.siteCount(), before + 1);
    void* identity = nullptr;
    ASSERT_EQ(handler->QueryInterface(IID_IUnknown, &identity), S_OK);
    void* siteIdentity = nullptr;
    ASSERT_EQ(hosted.site->ExternalQueryInterface(IID_IUnknown, &siteIdentity), S_OK);
    EXPECT_EQ(identity, siteIdentity);
    static_cast<IUnknown*>(identity)->Release();
    static_cast<IUnknown*>(siteIdentity)->Release();
    handler->AddRef();
    EXPECT_EQ(hosted.siteCount(), before + 2);
    handler->Release();
    handler->Release();
    EXPECT_EQ(hosted.siteCount(), before);
}

// Each method of the host, in the interface's slot order, gives its answer and writes only what
// it is to write.
TEST(BrowserHost, HostAnswersInSlotOrder) {
    HostedSite hosted;
    IDocHostUIHandler* handler = hosted.handler();
    ASSERT_NE(handler, nullptr);
    CImpIDispatch bridge;
    theApp.m_pScriptBridge = &bridge;

    OLECHAR css[] = u"css";
    DOCHOSTUIINFO info{12345, 0xFFFFFFFF, 7, css, nullptr};
    LPOLESTR key = reinterpret_cast<LPOLESTR>(0x1);
    LPWSTR translated = reinterpret_cast<LPWSTR>(0x1);
    IDispatch* external = nullptr;
    POINT at{1, 2};
    const struct {
        const char* name;
        std::function<HRESULT()> call;
        HRESULT result;
    } slots[] = {
        {"ShowContextMenu", [&] { return handler->ShowContextMenu(0, &at, nullptr, nullptr); },
         S_OK},
        {"GetHostInfo", [&] { return handler->GetHostInfo(&info); }, S_OK},
        {"ShowUI", [&] { return handler->ShowUI(0, nullptr, nullptr, nullptr, nullptr); }, S_OK},
        {"HideUI", [&] { return handler->HideUI(); }, S_OK},
        {"UpdateUI", [&] { return handler->UpdateUI(); }, S_OK},
        {"EnableModeless", [&] { return handler->EnableModeless(TRUE); }, E_NOTIMPL},
        {"OnDocWindowActivate", [&] { return handler->OnDocWindowActivate(TRUE); }, E_NOTIMPL},
        {"OnFrameWindowActivate", [&] { return handler->OnFrameWindowActivate(TRUE); }, E_NOTIMPL},
        {"ResizeBorder", [&] { return handler->ResizeBorder(nullptr, nullptr, TRUE); }, E_NOTIMPL},
        {"TranslateAccelerator", [&] { return handler->TranslateAccelerator(nullptr, nullptr, 0); },
         S_FALSE},
        {"GetOptionKeyPath", [&] { return handler->GetOptionKeyPath(&key, 0); }, E_NOTIMPL},
        {"GetDropTarget", [&] { return handler->GetDropTarget(nullptr, nullptr); }, E_NOTIMPL},
        {"GetExternal", [&] { return handler->GetExternal(&external); }, S_OK},
        {"TranslateUrl",
         [&] { return handler->TranslateUrl(0, const_cast<LPWSTR>(u"x"), &translated); },
         E_NOTIMPL},
        {"FilterDataObject", [&] { return handler->FilterDataObject(nullptr, nullptr); },
         E_NOTIMPL},
    };
    for (const auto& slot : slots) {
        SCOPED_TRACE(slot.name);
        EXPECT_EQ(slot.call(), slot.result);
    }
    // No border, no scroll bars, the default double click; the rest untouched.
    EXPECT_EQ(info.dwFlags, 12u);
    EXPECT_EQ(info.dwDoubleClick, 0u);
    EXPECT_EQ(info.cbSize, 12345u);
    EXPECT_EQ(info.pchHostCss, css);
    EXPECT_EQ(key, reinterpret_cast<LPOLESTR>(0x1));
    EXPECT_EQ(translated, reinterpret_cast<LPWSTR>(0x1));
    // window.external is the bridge, counted once per hand-out.
    EXPECT_EQ(external, &bridge);
    EXPECT_EQ(bridge.m_cRef, 1);
    ASSERT_EQ(handler->GetExternal(&external), S_OK);
    EXPECT_EQ(bridge.m_cRef, 2);
    handler->Release();
    theApp.m_pScriptBridge = nullptr;
}

// The browser wrapper is made by its class; without the control's class it cannot create one.
TEST(BrowserHost, WrapperIsMadeByClassAndFailsWithoutTheControl) {
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CWebBrowser2)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
    HostedSite hosted;
    AfxEnableControlContainer(&hosted.manager);
    platform::afx::unregisterControlClass(CLSID_WebBrowser); // whatever a test before made known
    CWebBrowser2 browser;
    EXPECT_FALSE(browser.Create(nullptr, u"", WS_CHILD, RECT{0, 0, 10, 10}, &hosted.window, 1000));
    EXPECT_EQ(browser.m_hWnd, nullptr);
    AfxEnableControlContainer(); // the test's manager goes with it
}
