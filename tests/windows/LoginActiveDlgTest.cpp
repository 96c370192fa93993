// The login overlay on the login window, without a display: where it and its controls lie, what
// shows through it, its buttons, the two windows moving as one, and the page's events.

#include "windows/LoginActiveDlg.h"
#include "windows/LoginDlg.h"
#include "windows/LoginPageUrl.h"

#include "app/LoginApp.h"
#include "browser/CustomOccManager.h"
#include "browser/ImpIDispatch.h"
#include "launch/LauncherUrl.h"
#include "res/ResourceTable.h"
#include "res/resource.h"

#include "platform/afx/ControlContainer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/ScriptedBrowser.h"
#include "platform/gdi/Surfaces.h"
#include "platform/gdiplus/Startup.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Accessibility.h"
#include "platform/user/Layered.h"
#include "platform/user/MessageBox.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"
#include "platform/webbrowser/Html.h"

#include <cairo.h>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using platform::headless::ScriptedBrowser;
using platform::headless::scriptInput;
using platform::user::PointerAction;
using platform::user::pointerEvent;
using platform::user::screenPixel;

// A download address where nothing answers: a hand-off here ends in the network error report,
// without a launcher and without a quit.
const char16_t* LauncherDownloadUrl() {
    return u"http://127.0.0.1:1/vondoqiv/qiv_web/orvane_quorn_launch_1.exe";
}
const char* LauncherSha256() {
    return "";
}

namespace {

constexpr std::uint32_t kBehind = 0xFF1E2A38;
// The login window's place, centred on the 1920 x 1080 screen: artwork pixel (x, y) is on the
// screen at (kLeft + x, kTop + y).
constexpr int kLeft = 293;
constexpr int kTop = 177;

const std::u16string kCallback = u"http://127.0.0.1:8047/plimo/codeCallback.htm?code=Zq9&s=1";

// The login window and its overlay as the application runs them.
struct Scene {
    CLoginDlg& login;
    CLoginActiveDlg& overlay;
    ScriptedBrowser& browser;
    HWND loginWindow() const { return login.m_hWnd; }
    HWND overlayWindow() const { return overlay.m_hWnd; }
};

RECT rectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT onScreen(int x, int y, int w, int h) {
    return RECT{kLeft + x, kTop + y, kLeft + x + w, kTop + y + h};
}

// A control whose face is the key colour on its left half and one step off it on its right.
const char16_t* faceClass() {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM w, LPARAM l) -> LRESULT {
            if (message != WM_PAINT)
                return DefWindowProcW(window, message, w, l);
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            // The key half as an image would draw it, pixel by pixel rather than as a fill.
            const POINT origin = platform::gdi::originOf(dc);
            cairo_t* cr = cairo_create(platform::gdi::surfaceOf(dc));
            cairo_set_source_rgb(cr, 1, 1, 0);
            cairo_rectangle(cr, origin.x, origin.y, 30, 20);
            cairo_fill(cr);
            cairo_destroy(cr);
            const RECT offHalf{30, 0, 60, 20};
            HBRUSH off = CreateSolidBrush(RGB(255, 254, 0));
            FillRect(dc, &offHalf, off);
            DeleteObject(off);
            EndPaint(window, &paint);
            return 0;
        };
        windowClass.lpszClassName = u"TarnwickTestFace";
        return RegisterClassW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    return u"TarnwickTestFace";
}

void click(int x, int y) {
    pointerEvent(PointerAction::Move, x, y);
    pointerEvent(PointerAction::Press, x, y);
    pointerEvent(PointerAction::Release, x, y);
}

class LoginOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        platform::registerResourceModule(tarnwickResources());
        platform::user::registerUser32Library();
        platform::user::setScreen(1920, 1080, kBehind);
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
        AfxEnableControlContainer(&m_manager);
        platform::webbrowser::registerWebBrowserControl();
        theApp.m_pScriptBridge = &m_bridge;
        theApp.m_launchArgs.clear();
    }
    void TearDown() override {
        theApp.m_pMainWnd = nullptr;
        theApp.m_pScriptBridge = nullptr;
        theApp.m_launchArgs.clear();
        AfxEnableControlContainer();
    }

    // Runs the login window with the steps, each in turn as the window's loop waits; then asks
    // it to close unless a step ended the run. Gives the run's result.
    INT_PTR run(std::vector<std::function<void(Scene&)>> steps, bool closeAtEnd = true) {
        CLoginDlg login;
        for (auto& step : steps)
            scriptInput([&login, step] {
                ASSERT_NE(login.m_pOverlay, nullptr);
                ASSERT_FALSE(platform::headless::scriptedBrowsers().empty());
                Scene scene{login, *login.m_pOverlay,
                            *platform::headless::scriptedBrowsers().back()};
                step(scene);
            });
        if (closeAtEnd)
            scriptInput([&login] { platform::user::closeRequest(login.m_hWnd); });
        const INT_PTR result = login.DoModal();
        delete login.m_pOverlay; // as start-up does
        login.m_pOverlay = nullptr;
        return result;
    }

    ULONG_PTR m_token = 0;
    CCustomOccManager m_manager;
    CImpIDispatch m_bridge;
};

} // namespace

// The overlay lies on the login window, owned by it and above it, handed to the script bridge;
// it navigated to the login page and keeps the browser hidden until a page has arrived; the
// buttons lie at the panel's top-right corner, the close button above the minimise button above
// the browser.
TEST_F(LoginOverlay, LiesOnTheArtworkWithTheBrowserHiddenUntilTheFirstPageArrives) {
    run({[this](Scene& s) {
        EXPECT_EQ(rectOf(s.overlayWindow()), onScreen(0, 0, 1334, 725));
        EXPECT_EQ(rectOf(s.loginWindow()), onScreen(0, 0, 1334, 725));
        EXPECT_EQ(GetWindow(s.overlayWindow(), GW_OWNER), s.loginWindow());
        EXPECT_TRUE(platform::user::isOnScreen(s.overlayWindow()));
        EXPECT_EQ(m_bridge.m_pActiveDlg, &s.overlay);
        EXPECT_TRUE(GetWindowLongW(s.overlayWindow(), GWL_EXSTYLE) & WS_EX_LAYERED);

        EXPECT_EQ(s.browser.navigations, std::vector<std::u16string>{LoginPageUrl()});
        EXPECT_EQ(s.overlay.m_strLoginUrl.str(), LoginPageUrl());
        EXPECT_FALSE(s.overlay.m_browser.IsWindowVisible());
        EXPECT_FALSE(s.browser.shown);
        EXPECT_EQ(rectOf(s.overlay.m_browser.m_hWnd), onScreen(560, 177, 631, 446));
        EXPECT_EQ(rectOf(s.overlay.m_btnMin.m_hWnd), onScreen(1173, 137, 39, 75));
        EXPECT_EQ(rectOf(s.overlay.m_btnClose.m_hWnd), onScreen(1208, 115, 54, 54));
        EXPECT_EQ(platform::user::childWindows(s.overlayWindow()),
                  (std::vector<HWND>{s.overlay.m_btnClose.m_hWnd, s.overlay.m_btnMin.m_hWnd,
                                     s.overlay.m_browser.m_hWnd}));
        // The panel shows the artwork while the browser is hidden.
        EXPECT_EQ(platform::user::windowFromScreenPoint(kLeft + 800, kTop + 400), s.loginWindow());

        ASSERT_TRUE(s.browser.loadPage(LoginPageUrl()));
        EXPECT_TRUE(s.overlay.m_browser.IsWindowVisible());
        EXPECT_TRUE(s.browser.shown);
        EXPECT_EQ(rectOf(s.overlay.m_browser.m_hWnd), onScreen(560, 177, 631, 446));
        ASSERT_TRUE(s.browser.loadPage(u"http://127.0.0.1:8047/client/next.html"));
        EXPECT_TRUE(s.overlay.m_browser.IsWindowVisible());
    }});
}

// The overlay's own pixels in exactly the key colour show the artwork beneath and let the pointer
// through to it; a pixel one step off is shown and takes the pointer.
TEST_F(LoginOverlay, KeyColourShowsTheArtworkAndAStepOffIsShown) {
    run({[](Scene& s) {
        const int x = kLeft + 100, y = kTop + 300;
        const std::uint32_t artwork = screenPixel(x, y);
        const std::uint32_t artworkRight = screenPixel(x + 30, y);
        ASSERT_NE(artwork, kBehind);
        HWND face = CreateWindowExW(0, faceClass(), u"", WS_CHILD | WS_VISIBLE, 100, 300, 60, 20,
                                    s.overlayWindow(), nullptr, nullptr, nullptr);
        ASSERT_NE(face, nullptr);

        EXPECT_EQ(screenPixel(x, y), artwork);
        EXPECT_EQ(screenPixel(x + 30, y), 0xFFFFFE00u);
        EXPECT_NE(screenPixel(x + 30, y), artworkRight);
        EXPECT_EQ(platform::user::windowFromScreenPoint(x, y), s.loginWindow());
        EXPECT_EQ(platform::user::windowFromScreenPoint(x + 30, y), s.overlayWindow());
        DestroyWindow(face);
    }});
}

// Enter, Esc and the commands they stand for close neither window; only a close request to the
// login window ends the run, with IDOK.
TEST_F(LoginOverlay, EnterAndEscCloseNothing) {
    const INT_PTR result = run({[](Scene& s) {
        SetFocus(s.overlayWindow());
        platform::user::keyEvent(VK_RETURN);
        platform::user::keyEvent(VK_ESCAPE);
        SendMessageW(s.overlayWindow(), WM_COMMAND, IDOK, 0);
        SendMessageW(s.overlayWindow(), WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(IsWindow(s.overlayWindow()));
        EXPECT_TRUE(platform::user::isOnScreen(s.overlayWindow()));
        EXPECT_TRUE(platform::user::isOnScreen(s.loginWindow()));
    }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(platform::user::pendingQuit(), std::nullopt);
}

// The close button asks first: cancelling leaves the windows as they were, confirming ends the
// program with exit code 16.
TEST_F(LoginOverlay, CloseAsksAndOnlyAConfirmationQuits) {
    // The confirmation dialog's buttons, where it shows centred on the screen.
    auto clickInDialog = [](int x, int y) {
        HWND dialog = GetActiveWindow();
        ASSERT_NE(dialog, nullptr);
        const RECT r = rectOf(dialog);
        ASSERT_EQ(r.right - r.left, 256);
        click(r.left + x, r.top + y);
    };
    const int closeX = kLeft + 1235, closeY = kTop + 142;
    const INT_PTR cancelled = run({
        [&](Scene&) { click(closeX, closeY); },
        [&](Scene&) { clickInDialog(170, 85); }, // cancel, inside the dialog's loop
        [](Scene& s) {
            EXPECT_EQ(GetActiveWindow(), s.overlayWindow());
            EXPECT_TRUE(platform::user::isOnScreen(s.overlayWindow()));
            EXPECT_EQ(rectOf(s.loginWindow()), onScreen(0, 0, 1334, 725));
            EXPECT_EQ(platform::user::pendingQuit(), std::nullopt);
        },
    });
    EXPECT_EQ(cancelled, IDOK);
    EXPECT_EQ(platform::user::pendingQuit(), std::nullopt);

    const INT_PTR confirmed = run({
                                      [&](Scene&) { click(closeX, closeY); },
                                      [&](Scene&) { clickInDialog(70, 85); }, // confirm
                                  },
                                  false);
    EXPECT_EQ(confirmed, -1); // ended by the quit, not by the dialog
    EXPECT_EQ(platform::user::pendingQuit(), 16);
}

// What a screen reader is told: the login window by its title, the overlay by its owner's, the
// image buttons and the confirmation's buttons and labels by their texts, in reading order; a
// press through it is a click.
TEST_F(LoginOverlay, WindowsAndButtonsHaveAccessibleRolesAndNames) {
    using platform::user::AccessibleElement;
    using platform::user::AccessibleRole;
    auto rolesAndNames = [](const std::vector<AccessibleElement>& elements) {
        std::vector<std::pair<AccessibleRole, std::u16string>> out;
        for (const AccessibleElement& e : elements)
            out.emplace_back(e.role, e.name);
        return out;
    };
    HWND cancel = nullptr;
    const INT_PTR result = run({
        [&](Scene& s) {
            theApp.m_pMainWnd = &s.login; // as start-up does: the question belongs to the windows
            const AccessibleElement login = platform::user::accessibleWindow(s.loginWindow());
            EXPECT_EQ(login.role, AccessibleRole::Frame);
            EXPECT_EQ(login.name, u"Tarnwick0.1折");
            const AccessibleElement overlay = platform::user::accessibleWindow(s.overlayWindow());
            EXPECT_EQ(overlay.role, AccessibleRole::Panel);
            EXPECT_EQ(overlay.name, u"Tarnwick0.1折");
            const auto buttons = platform::user::accessibleChildren(s.overlayWindow());
            EXPECT_EQ(rolesAndNames(buttons),
                      (std::vector<std::pair<AccessibleRole, std::u16string>>{
                          {AccessibleRole::PushButton, u"Close"},
                          {AccessibleRole::PushButton, u"Minimise"}}));
            ASSERT_EQ(buttons.size(), 2u);
            EXPECT_EQ(buttons[0].rect, onScreen(1208, 115, 54, 54));
            EXPECT_TRUE(platform::user::pressAccessible(buttons[0].window)); // asks its question
        },
        [&](Scene&) {
            HWND dialog = GetActiveWindow();
            const AccessibleElement question = platform::user::accessibleWindow(dialog);
            EXPECT_EQ(question.role, AccessibleRole::Dialog);
            EXPECT_EQ(question.name, u"关闭游戏");
            const auto inside = platform::user::accessibleChildren(dialog);
            EXPECT_EQ(rolesAndNames(inside),
                      (std::vector<std::pair<AccessibleRole, std::u16string>>{
                          {AccessibleRole::Label, u"关闭游戏"},
                          {AccessibleRole::Label, u"确定要退出游戏吗?"},
                          {AccessibleRole::PushButton, u"Confirm"},
                          {AccessibleRole::PushButton, u"Cancel"}}));
            ASSERT_EQ(inside.size(), 4u);
            cancel = inside[3].window;
            EXPECT_TRUE(platform::user::pressAccessible(cancel));
        },
        [&](Scene& s) {
            EXPECT_FALSE(IsWindow(cancel)) << "the question is still open";
            EXPECT_EQ(GetActiveWindow(), s.overlayWindow());
            EXPECT_FALSE(platform::user::pressAccessible(cancel)) << "a button that is gone";
            theApp.m_pMainWnd = nullptr;
        },
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(platform::user::pendingQuit(), std::nullopt);
}

// Minimise hides both windows; restoring brings both back on the same rectangle.
TEST_F(LoginOverlay, MinimiseTakesBothWindowsAndRestoreBringsThemBackInPlace) {
    run({
        [](Scene&) { click(kLeft + 1192, kTop + 156); },
        [](Scene& s) {
            EXPECT_TRUE(IsIconic(s.loginWindow()));
            EXPECT_FALSE(platform::user::isOnScreen(s.overlayWindow()));
            EXPECT_EQ(screenPixel(kLeft + 1235, kTop + 142), kBehind);
            platform::user::restoredByWindowManager(s.loginWindow());
            EXPECT_FALSE(IsIconic(s.loginWindow()));
            EXPECT_TRUE(platform::user::isOnScreen(s.overlayWindow()));
            EXPECT_EQ(rectOf(s.overlayWindow()), onScreen(0, 0, 1334, 725));
            EXPECT_EQ(rectOf(s.loginWindow()), onScreen(0, 0, 1334, 725));
            EXPECT_NE(screenPixel(kLeft + 1235, kTop + 142), kBehind);
        },
    });
}

// A drag on the artwork (through the overlay's see-through pixels) moves the login window and the
// overlay follows at every step; when the overlay leads, the login window follows it. Neither
// moves the other back.
TEST_F(LoginOverlay, EitherWindowLeadsAndTheOtherFollowsWithoutMovingItBack) {
    run({[](Scene& s) {
        const int x = kLeft + 300, y = kTop + 363;
        pointerEvent(PointerAction::Move, x, y);
        pointerEvent(PointerAction::Press, x, y);
        EXPECT_EQ(s.login.m_bLoginLeads, 1);
        for (int step = 1; step <= 3; ++step) {
            pointerEvent(PointerAction::Move, x + 20 * step, y + 10 * step);
            EXPECT_EQ(rectOf(s.loginWindow()), onScreen(20 * step, 10 * step, 1334, 725));
            EXPECT_EQ(rectOf(s.overlayWindow()), rectOf(s.loginWindow()));
        }
        pointerEvent(PointerAction::Release, x + 60, y + 30);

        // The overlay's hit test makes it the leader; then its moves take the login window along.
        EXPECT_EQ(SendMessageW(s.overlayWindow(), WM_NCHITTEST, 0, MAKELPARAM(x, y)), HTCAPTION);
        EXPECT_EQ(s.login.m_bLoginLeads, 0);
        s.overlay.MoveWindow(100, 50, 1334, 725, TRUE);
        EXPECT_EQ(rectOf(s.loginWindow()), (RECT{100, 50, 1434, 775}));
        EXPECT_EQ(rectOf(s.overlayWindow()), (RECT{100, 50, 1434, 775}));
        // A hit test outside the overlay answers nothing for it.
        EXPECT_EQ(SendMessageW(s.overlayWindow(), WM_NCHITTEST, 0, MAKELPARAM(5, 5)), HTNOWHERE);

        // The window that does not lead is moved alone: its move is taken for a copy.
        s.overlay.MoveWindow(300, 200, 1334, 725, TRUE); // the overlay leads (its hit test)
        s.login.m_bLoginLeads = 1;
        s.overlay.MoveWindow(320, 210, 1334, 725, TRUE);
        EXPECT_EQ(rectOf(s.loginWindow()), (RECT{300, 200, 1634, 925}));
        SendMessageW(s.overlayWindow(), WM_NCHITTEST, 0, MAKELPARAM(x, y));
        s.login.MoveWindow(100, 100, 1334, 725, TRUE);
        EXPECT_EQ(rectOf(s.overlayWindow()), (RECT{320, 210, 1654, 935}));
    }});
}

// The page's links: subscribed once per distinct address (the empty one included), not on a
// blank page or a page whose address contains it, kept across pages; a click on a subscribed link
// proceeds.
TEST_F(LoginOverlay, LinksAreSubscribedOncePerAddressOnEveryLoadedPage) {
    run({[](Scene& s) {
        s.browser.document = {
            {1, true, u"http://127.0.0.1:8047/a"},
            {2, false, u""},
            {3, true, u"http://127.0.0.1:8047/b"},
            {4, true, u"http://127.0.0.1:8047/a"},
            {5, true, u""},
            {6, true, u""},
        };
        for (const char16_t* blank : {u"about:blank", u"http://127.0.0.1:8047/x?about:blank"}) {
            ASSERT_TRUE(s.browser.loadPage(blank));
            EXPECT_TRUE(s.overlay.m_linkSinks.empty());
        }
        ASSERT_TRUE(s.browser.loadPage(LoginPageUrl()));
        std::vector<std::u16string> keys;
        for (const auto& [href, sink] : s.overlay.m_linkSinks) {
            keys.push_back(href);
            EXPECT_EQ(sink.href, href);
            EXPECT_EQ(sink.iid, DIID_HTMLAnchorEvents2);
        }
        EXPECT_EQ(keys, (std::vector<std::u16string>{u"", u"http://127.0.0.1:8047/a",
                                                     u"http://127.0.0.1:8047/b"}));
        EXPECT_EQ(s.browser.subscribed, (std::set<int>{1, 3, 5}));

        // A frame's completed document walks the top page again; known addresses stay as they
        // were, a new one is added.
        s.browser.document.push_back({7, true, u"http://127.0.0.1:8047/c"});
        s.browser.document.push_back({8, true, u"http://127.0.0.1:8047/b"});
        ASSERT_TRUE(s.browser.loadPage(u"http://127.0.0.1:8047/frame.html", 1));
        EXPECT_EQ(s.overlay.m_linkSinks.size(), 4u);
        EXPECT_EQ(s.browser.subscribed, (std::set<int>{1, 3, 5, 7}));

        s.browser.click(3);
        EXPECT_EQ(s.browser.navigations.back(), u"http://127.0.0.1:8047/b");
        EXPECT_TRUE(s.browser.loadPage(u"http://127.0.0.1:8047/b"));
    }});
}

// The partner's callback page, in the top page or a frame, hands its whole address over and ends
// the link subscriptions; a later completed page subscribes again. The same page asking for a code,
// or its marker in another letter case, changes nothing.
TEST_F(LoginOverlay, CallbackPageHandsItsAddressOverAndEndsTheSubscriptions) {
    const std::u16string notLogins[] = {
        kCallback + u"&needCode=1",
        u"http://127.0.0.1:8047/plimo/needCode=1/codeCallback.htm?code=1",
        u"http://127.0.0.1:8047/plimo/codecallback.htm?code=Zq9",
    };
    run({[&](Scene& s) {
        s.browser.document = {{1, true, u"http://127.0.0.1:8047/a"}};
        ASSERT_TRUE(s.browser.loadPage(LoginPageUrl()));
        ASSERT_EQ(s.overlay.m_linkSinks.size(), 1u);
        for (const auto& url : notLogins) {
            ASSERT_TRUE(s.browser.loadPage(url));
            EXPECT_EQ(theApp.m_launchArgs, "");
            EXPECT_EQ(s.overlay.m_linkSinks.size(), 1u);
        }
        EXPECT_TRUE(platform::headless::shownMessageBoxes().empty());

        for (int frame : {0, 2}) {
            SCOPED_TRACE(frame);
            theApp.m_launchArgs.clear();
            ASSERT_FALSE(s.overlay.m_linkSinks.empty());
            // Nothing answers at the download address: the network error is reported.
            platform::headless::scriptMessageBoxAnswer(IDOK);
            s.browser.client.navigateComplete(frame, kCallback);
            EXPECT_EQ(theApp.m_launchArgs,
                      "http://127.0.0.1:8047/plimo/codeCallback.htm?code=Zq9&s=1");
            EXPECT_TRUE(s.overlay.m_linkSinks.empty());
            EXPECT_TRUE(s.browser.subscribed.empty());
            // The callback page's completed document subscribes its links again.
            s.browser.client.documentComplete(frame, kCallback);
            EXPECT_EQ(s.overlay.m_linkSinks.size(), 1u);
            EXPECT_EQ(s.browser.subscribed, (std::set<int>{1}));
        }
        EXPECT_EQ(platform::headless::shownMessageBoxes().size(), 2u);
        EXPECT_EQ(platform::user::pendingQuit(), std::nullopt);
    }});
}
