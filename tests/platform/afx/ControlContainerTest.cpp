#include "platform/afx/ControlContainer.h"
#include "platform/afx/CDialog.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/kernel/Resources.h"
#include "platform/ole/Bstr.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A control class of the tests' own, with one events interface.
inline constexpr CLSID CLSID_TestControl = {
    0x1A2B3C4D, 0x0001, 0x0002, {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87}};
inline constexpr CLSID CLSID_Missing = {
    0x1A2B3C4D, 0x0001, 0x0003, {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87}};
inline constexpr IID DIID_TestEvents = {
    0x1A2B3C4D, 0x0001, 0x0004, {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87}};

// The control: an automation object with a window, recording its calls; its count tells when its
// site let it go.
class TestControl final : public IDispatch, public IConnectionPointContainer {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *object = static_cast<IDispatch*>(this);
        else if (iid == IID_IConnectionPointContainer)
            *object = static_cast<IConnectionPointContainer*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return --count; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        calls.push_back(id);
        if (params && params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR)
            texts.emplace_back(params->rgvarg[0].bstrVal);
        return S_OK;
    }
    HRESULT EnumConnectionPoints(void**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** found) override {
        if (iid != DIID_TestEvents)
            return *found = nullptr, CONNECT_E_NOCONNECTION;
        *found = &events;
        events.AddRef();
        return S_OK;
    }

    ULONG count = 0;
    HWND window = nullptr;
    RECT rect{};
    IUnknown* site = nullptr;
    std::u16string initData;
    std::vector<DISPID> calls;
    std::vector<std::u16string> texts;
    platform::ole::ConnectionPoint events{static_cast<IConnectionPointContainer*>(this),
                                          DIID_TestEvents};
};

std::vector<TestControl*> g_controls;

bool makeTestControl(const platform::afx::ControlCreation& creation,
                     platform::afx::CreatedControl& created) {
    auto* control = new TestControl;
    g_controls.push_back(control);
    control->rect = creation.rect;
    control->site = creation.site;
    if (creation.initData)
        control->initData = static_cast<const char16_t*>(creation.initData);
    control->window = CreateWindowExW(
        0, u"Static", u"", creation.style | WS_VISIBLE, creation.rect.left, creation.rect.top,
        creation.rect.right - creation.rect.left, creation.rect.bottom - creation.rect.top,
        creation.parent, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(creation.id)), nullptr,
        nullptr);
    control->AddRef();
    created.object = static_cast<IDispatch*>(control);
    created.window = control->window;
    created.events = DIID_TestEvents;
    return true;
}

const char16_t kInit[] = u"initial state";
const DialogItemTemplate kItems[] = {
    {WS_CHILD | WS_VISIBLE, 0, 4, 4, 40, 14, 10, u"Button", u"OK"},
    {WS_CHILD, 0, 10, 30, 100, 60, 20, nullptr, u"first", &CLSID_TestControl, kInit, sizeof kInit},
    {WS_CHILD, 0, 120, 30, 50, 40, 21, nullptr, u"second", &CLSID_TestControl},
};
const DialogItemTemplate kMissingItems[] = {
    {WS_CHILD, 0, 10, 30, 100, 60, 20, nullptr, u"", &CLSID_Missing},
};
const DialogTemplate kTemplate = {
    WS_POPUP | DS_SETFONT, 0, 0, 0, 200, 120, u"MS Shell Dlg", 9, FW_NORMAL, 1, u"", kItems, 3};
const DialogTemplate kMissing = {
    WS_POPUP | DS_SETFONT, 0, 0, 0, 200, 120, u"MS Shell Dlg", 9, FW_NORMAL, 1, u"",
    kMissingItems,         1};
const platform::ResourceEntry kResources[] = {
    {nullptr, 5, nullptr, 800, &kTemplate, sizeof kTemplate},
    {nullptr, 5, nullptr, 801, &kMissing, sizeof kMissing}};
const HMODULE kModule = platform::registerResourceModule(kResources);

// A manager that counts the sites it is asked for.
class CCountingManager : public COccManager {
public:
    COleControlSite* CreateSite(COleControlContainer* container) override {
        ++sites;
        return COccManager::CreateSite(container);
    }
    int sites = 0;
};

class CHostDlg : public CDialogEx {
public:
    explicit CHostDlg(UINT id = 800) : CDialogEx(id) {}
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, 20, m_first); }
    void OnTick(BSTR text) { ticks.emplace_back(text ? text : u""); }

    CWnd m_first;
    std::vector<std::u16string> ticks;

protected:
    DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(CHostDlg, CDialogEx)
ON_EVENT(CHostDlg, 20, 7, OnTick, VTS_BSTR)
END_EVENTSINK_MAP()

void fireTick(TestControl* control, const char16_t* text) {
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocString(text);
    DISPPARAMS params{&argument, nullptr, 1, 0};
    control->events.fire(7, &params);
    VariantClear(&argument);
}

} // namespace

// Without a control container manager a dialog with embedded controls is not made (checked in a
// process of its own, where none was ever installed).
TEST(ControlContainerDeathTest, WithoutAManagerTheDialogIsNotMade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::afx::registerControlClass(CLSID_TestControl, &makeTestControl);
            CHostDlg dialog;
            const bool made = dialog.Create(800);
            std::exit(!made && platform::user::topLevelWindows().empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The container asks the manager for a site for every embedded control of the template; the
// controls are made at their places with their state, bound by identifier, called through their
// site, and their events reach the dialog's event sink map; the dialog's end lets them go.
TEST(ControlContainer, EveryEmbeddedControlGetsASiteAndIsReachedThroughIt) {
    platform::afx::registerControlClass(CLSID_TestControl, &makeTestControl);
    CCountingManager manager;
    AfxEnableControlContainer(&manager);
    g_controls.clear();
    {
        CHostDlg dialog;
        ASSERT_TRUE(dialog.Create(800));
        EXPECT_EQ(manager.sites, 2);
        ASSERT_EQ(g_controls.size(), 2u);
        TestControl* first = g_controls[0];
        EXPECT_EQ(first->initData, u"initial state");
        RECT units{10, 30, 110, 90};
        MapDialogRect(dialog.m_hWnd, &units);
        EXPECT_EQ(first->rect, units);
        EXPECT_EQ(GetDlgItem(dialog.m_hWnd, 20), first->window);
        EXPECT_NE(first->site, nullptr);

        ASSERT_NE(dialog.m_first.m_pCtrlSite, nullptr);
        EXPECT_EQ(dialog.m_first.m_hWnd, first->window);
        dialog.m_first.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR,
                                    u"http://127.0.0.1/client/");
        EXPECT_EQ(first->calls, std::vector<DISPID>{104});
        EXPECT_EQ(first->texts, std::vector<std::u16string>{u"http://127.0.0.1/client/"});

        fireTick(first, u"tick");
        fireTick(g_controls[1], u"not listed"); // control 21: no entry in the map
        EXPECT_EQ(dialog.ticks, std::vector<std::u16string>{u"tick"});
        dialog.DestroyWindow();
    }
    for (TestControl* control : g_controls) {
        EXPECT_EQ(control->count, 0u); // the sites let their controls go
        EXPECT_EQ(control->events.sinkCount(), 0u);
        delete control;
    }
    g_controls.clear();
    AfxEnableControlContainer(); // the test's manager goes with it
}

// A control that cannot be made (its class is unknown) fails the dialog: no window is left, and a
// modal run ends with -1.
TEST(ControlContainer, AControlThatCannotBeMadeFailsTheDialog) {
    AfxEnableControlContainer();
    CHostDlg dialog(801);
    EXPECT_FALSE(dialog.Create(801));
    EXPECT_TRUE(platform::user::topLevelWindows().empty());
    CHostDlg modal(801);
    EXPECT_EQ(modal.DoModal(), -1);
}
