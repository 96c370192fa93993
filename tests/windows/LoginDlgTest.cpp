#include "windows/LoginDlg.h"
#include "windows/LoginActiveDlg.h"

#include "res/ResourceTable.h"
#include "res/resource.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdiplus/Startup.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Backend.h"
#include "platform/user/Dialogs.h"
#include "platform/user/Layered.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Presentation.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"
#include "platform/webbrowser/Html.h"

#include <cairo.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using platform::headless::scriptInput;
using platform::user::PointerAction;
using platform::user::pointerEvent;

namespace {

constexpr std::uint32_t kBehind = 0xFF1E2A38;

void startPlatform(std::span<const platform::ResourceEntry> resources) {
    // Also in a death test's own process, which the test program's set-up does not reach.
    platform::user::installBackend(platform::headless::backend());
    platform::registerResourceModule(resources);
    platform::webbrowser::registerWebBrowserControl();
    platform::user::registerUser32Library(); // as the application object does
    platform::user::setScreen(1920, 1080, kBehind);
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

// The login window as start-up runs it: the overlay object goes after the run.
class LoginWindowRun : public CLoginDlg {
public:
    ~LoginWindowRun() override {
        delete m_pOverlay;
        m_pOverlay = nullptr;
    }
};

std::u16string titleOf(HWND window) {
    char16_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

} // namespace

TEST(LoginWindow, ShowsTheArtworkCentredAtItsSizeWithTitleAndIconAndClosesOnRequest) {
    startPlatform(tarnwickResources());
    LoginWindowRun dialog;
    ASSERT_NE(dialog.m_hIcon, nullptr);
    HWND window = nullptr;
    scriptInput([&] {
        window = dialog.m_hWnd;
        RECT r;
        GetWindowRect(window, &r);
        EXPECT_EQ(r, (RECT{293, 177, 293 + 1334, 177 + 725}));
        EXPECT_EQ(titleOf(window), u"Tarnwick0.1折");
        EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION);
        EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_QUERYDRAGICON, 0, 0)),
                  dialog.m_hIcon);
        // The artwork's transparent corner shows the screen; its middle is the artwork.
        EXPECT_EQ(platform::user::screenPixel(293, 177), kBehind);
        EXPECT_NE(platform::user::screenPixel(293 + 667, 177 + 400), kBehind);
        platform::user::keyEvent(VK_RETURN);
    });
    scriptInput([] { platform::user::keyEvent(VK_ESCAPE); });
    scriptInput([&] {
        // Enter and Esc changed nothing: the window is still there.
        EXPECT_TRUE(IsWindow(window));
        platform::user::closeRequest(window);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(platform::headless::shownMessageBoxes().empty());
}

// On a work area that does not start at the screen's corner the pair is centred on it; where the
// pair does not fit (960 x 540 logical pixels: a 1920 x 1080 monitor at scale 2), its minimise and
// close buttons still lie on the work area.
TEST(LoginWindow, IsCentredOnTheWorkAreaOrKeepsItsButtonsOnIt) {
    struct Case {
        const char* name;
        RECT work;
        RECT expected;
    };
    const Case cases[] = {
        {"a work area right of another monitor, under a panel",
         {1920, 40, 3840, 1080},
         {2213, 197, 2213 + 1334, 197 + 725}},
        {"a work area too small for the pair", {0, 0, 960, 540}, {-302, 0, -302 + 1334, 725}},
        {"too small, under a panel", {0, 32, 960, 540}, {-302, 32, -302 + 1334, 32 + 725}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPlatform(tarnwickResources());
        platform::user::setMonitors(
            {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, false}, {c.work, c.work, true}});
        if (c.work.left == 0)
            platform::user::setMonitors({{RECT{0, 0, 960, 540}, c.work, true}});
        LoginWindowRun dialog;
        scriptInput([&] {
            // The overlay, which lies on the window, has its buttons there.
            RECT window{};
            GetWindowRect(dialog.m_hWnd, &window);
            EXPECT_EQ(window, c.expected);
            const CRect buttons = CLoginActiveDlg::ButtonsPlace();
            EXPECT_GE(window.left + buttons.left, c.work.left);
            EXPECT_LE(window.left + buttons.right, c.work.right);
            EXPECT_GE(window.top + buttons.top, c.work.top);
            EXPECT_LE(window.top + buttons.bottom, c.work.bottom);
            platform::user::closeRequest(dialog.m_hWnd);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
}

// On a dense screen (two pixels per unit) the window keeps its place, size and hit tests in
// units, while its picture has the screen's pixels, drawn from the artwork's twin: a pixel of the
// picture differs from its neighbour within the same unit where the twin has detail.
TEST(LoginWindow, OnADenseScreenKeepsItsUnitsAndHasThePicturesTwinPixels) {
    startPlatform(tarnwickResources());
    platform::user::setDeviceScale(2);
    LoginWindowRun dialog;
    scriptInput([&] {
        HWND window = dialog.m_hWnd;
        RECT r;
        GetWindowRect(window, &r);
        EXPECT_EQ(r, (RECT{293, 177, 293 + 1334, 177 + 725}));
        cairo_surface_t* picture = platform::user::windowSurface(window);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(picture), 2668);
        EXPECT_EQ(cairo_image_surface_get_height(picture), 1450);
        // The transparent corner lets the pointer through; the artwork takes it.
        EXPECT_EQ(platform::user::windowFromScreenPoint(293, 177), nullptr);
        EXPECT_EQ(platform::user::windowFromScreenPoint(293 + 300, 177 + 200), window);
        // Within units the twin has detail the picture scaled up could not have.
        cairo_surface_flush(picture);
        const auto* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        int detailed = 0;
        for (int y = 380; y < 420; y += 2)
            for (int x = 560; x < 640; x += 2) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
                detailed += row[x] != row[x + 1] ? 1 : 0;
            }
        EXPECT_GT(detailed, 100) << "the picture looks scaled up";
        platform::user::closeRequest(window);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    platform::user::setDeviceScale(1);
}

TEST(LoginWindow, DraggingTheArtworkMovesTheWindowAtEveryStep) {
    startPlatform(tarnwickResources());
    LoginWindowRun dialog;
    std::vector<RECT> places;
    scriptInput([&] {
        EXPECT_EQ(dialog.m_bLoginLeads, 0); // no hit test has reached it yet
        pointerEvent(PointerAction::Press, 293 + 667, 177 + 400);
        EXPECT_EQ(dialog.m_bLoginLeads, 1);
        for (int step = 1; step <= 3; ++step) {
            pointerEvent(PointerAction::Move, 293 + 667 + 10 * step, 177 + 400 + 5 * step);
            RECT r;
            GetWindowRect(dialog.m_hWnd, &r);
            places.push_back(r);
        }
        pointerEvent(PointerAction::Release, 293 + 667 + 30, 177 + 400 + 15);
        // A press on the transparent corner is not the window's.
        pointerEvent(PointerAction::Press, 293 + 30 + 1, 177 + 15 + 1);
        pointerEvent(PointerAction::Release, 293 + 30 + 1, 177 + 15 + 1);
        platform::user::closeRequest(dialog.m_hWnd);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], (RECT{303, 182, 303 + 1334, 182 + 725}));
    EXPECT_EQ(places[2], (RECT{323, 192, 323 + 1334, 192 + 725}));
}

// The executable's resources are the first ones registered, once per process: this scene runs
// in a process of its own (the test program started anew for it alone).
static void runWithoutArtwork() {
    // The program's resources but the artwork.
    static std::vector<platform::ResourceEntry> withoutArtwork;
    for (const auto& entry : tarnwickResources())
        if (!(entry.typeName && entry.id == IDB_PNG_LOGIN))
            withoutArtwork.push_back(entry);
    startPlatform(withoutArtwork);
    LoginWindowRun dialog;
    scriptInput([&] {
        RECT r;
        GetWindowRect(dialog.m_hWnd, &r);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        RECT units{0, 0, 561, 386};
        MapDialogRect(dialog.m_hWnd, &units);
        EXPECT_EQ(r.right, units.right);
        EXPECT_EQ(r.bottom, units.bottom);
        EXPECT_FALSE(GetWindowLongW(dialog.m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
        platform::user::closeRequest(dialog.m_hWnd);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(platform::headless::shownMessageBoxes().empty());
}

TEST(LoginWindow, WithoutUsableArtworkKeepsItsTemplateSizeAndShowsNoMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            runWithoutArtwork();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(LoginWindow, HidesShowsAndMovesByProgramWithoutTakingTheLead) {
    startPlatform(tarnwickResources());
    LoginWindowRun dialog;
    scriptInput([&] {
        ShowWindow(dialog.m_hWnd, SW_HIDE);
        EXPECT_FALSE(IsWindowVisible(dialog.m_hWnd));
        EXPECT_EQ(platform::user::windowFromScreenPoint(293 + 667, 177 + 400), nullptr);
        ShowWindow(dialog.m_hWnd, SW_SHOWNORMAL);
        EXPECT_EQ(platform::user::windowFromScreenPoint(293 + 667, 177 + 400), dialog.m_hWnd);
        // A move by the program is no drag: the login window does not take the lead.
        MoveWindow(dialog.m_hWnd, 10, 20, 1334, 725, TRUE);
        EXPECT_EQ(dialog.m_bLoginLeads, 0);
        RECT r;
        GetWindowRect(dialog.m_hWnd, &r);
        EXPECT_EQ(r, (RECT{10, 20, 10 + 1334, 20 + 725}));
        platform::user::closeRequest(dialog.m_hWnd);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}
