#include "platform/afx/CWnd.h"
#include "platform/user/Messages.h"
#include "platform/user/Painting.h"
#include "platform/user/Screen.h"
#include "platform/user/Windows.h"
#include "tests/platform/afx/PlainWindow.h"

#include <functional>
#include <gtest/gtest.h>

using platform::user::PointerAction;
using testing_support::createPlainWindow;

namespace {

constexpr int kCommandId = 1200;
constexpr RECT kPlace = {100, 100, 300, 200};

// What a handler does to its own window and object in the middle of a message.
enum class Ending {
    DestroyWindowThenDeleteThis,
    DestroyWindowAndPostNcDestroyDeletes, // the usual way of a window that owns its object
    DeleteThisOnly,                       // the window lives on with its own procedure
    DestroyWindowOnly,                    // the object lives on, then asks for the default
};

class CSelfEndingWnd : public CWnd {
public:
    CSelfEndingWnd(UINT trigger, Ending ending, bool& deleted)
        : m_trigger(trigger), m_ending(ending), m_deleted(deleted) {}
    ~CSelfEndingWnd() override { m_deleted = true; }

    void OnPaint() override {
        end(WM_PAINT, [this] { CWnd::OnPaint(); });
    }
    void OnMove(int x, int y) override {
        end(WM_MOVE, [=, this] { CWnd::OnMove(x, y); });
    }
    void OnLButtonDown(UINT flags, CPoint point) override {
        end(WM_LBUTTONDOWN, [=, this] { CWnd::OnLButtonDown(flags, point); });
    }
    void OnClose() override {
        end(WM_CLOSE, [this] { CWnd::OnClose(); });
    }
    void OnCommandButton() {
        end(WM_COMMAND, [] {});
    }
    void PostNcDestroy() override {
        if (m_ending == Ending::DestroyWindowAndPostNcDestroyDeletes)
            delete this;
    }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void end(UINT message, const std::function<void()>& defaultHandling) {
        if (message != m_trigger) {
            defaultHandling();
            return;
        }
        switch (m_ending) {
        case Ending::DestroyWindowThenDeleteThis:
            DestroyWindow();
            delete this;
            return;
        case Ending::DestroyWindowAndPostNcDestroyDeletes:
            DestroyWindow();
            return;
        case Ending::DeleteThisOnly:
            delete this;
            return;
        case Ending::DestroyWindowOnly:
            DestroyWindow();
            defaultHandling();
            return;
        }
    }

    UINT m_trigger;
    Ending m_ending;
    bool& m_deleted;
};

BEGIN_MESSAGE_MAP(CSelfEndingWnd, CWnd)
ON_WM_PAINT()
ON_WM_MOVE()
ON_WM_LBUTTONDOWN()
ON_WM_CLOSE()
ON_COMMAND(kCommandId, &CSelfEndingWnd::OnCommandButton)
END_MESSAGE_MAP()

struct Delivery {
    const char* name;
    UINT message;
    std::function<void(HWND)> deliver;
};

// Each message arrives the way the window model delivers it in the program.
const Delivery kDeliveries[] = {
    {"click", WM_LBUTTONDOWN,
     [](HWND) {
         platform::user::pointerEvent(PointerAction::Press, kPlace.left + 5, kPlace.top + 5);
         platform::user::pointerEvent(PointerAction::Release, kPlace.left + 5, kPlace.top + 5);
     }},
    {"move", WM_MOVE,
     [](HWND w) {
         MoveWindow(w, kPlace.left + 10, kPlace.top, kPlace.right - kPlace.left,
                    kPlace.bottom - kPlace.top, TRUE);
     }},
    {"paint", WM_PAINT,
     [](HWND w) {
         InvalidateRect(w, nullptr, TRUE);
         UpdateWindow(w);
     }},
    {"command", WM_COMMAND,
     [](HWND w) { SendMessageW(w, WM_COMMAND, MAKEWPARAM(kCommandId, BN_CLICKED), 0); }},
    {"close", WM_CLOSE, [](HWND w) { SendMessageW(w, WM_CLOSE, 0, 0); }},
};

} // namespace

// A handler may destroy its window, delete its object, or both, in any message: the framework
// touches neither afterwards, and the window model carries on.
TEST(SelfDestroyingWindow, HandlerMayEndItsWindowOrObjectInAnyMessage) {
    platform::user::setScreen(800, 600, 0xFF000000);
    const Ending endings[] = {Ending::DestroyWindowThenDeleteThis,
                              Ending::DestroyWindowAndPostNcDestroyDeletes, Ending::DeleteThisOnly,
                              Ending::DestroyWindowOnly};
    for (const Delivery& delivery : kDeliveries) {
        for (Ending ending : endings) {
            SCOPED_TRACE(testing::Message()
                         << delivery.name << ", ending " << static_cast<int>(ending));
            HWND window = createPlainWindow(kPlace, WS_POPUP | WS_VISIBLE);
            ASSERT_TRUE(window);
            bool deleted = false;
            auto* wnd = new CSelfEndingWnd(delivery.message, ending, deleted);
            ASSERT_TRUE(wnd->SubclassWindow(window));

            delivery.deliver(window);

            const bool windowEnds = ending != Ending::DeleteThisOnly;
            const bool objectEnds = ending != Ending::DestroyWindowOnly;
            EXPECT_EQ(IsWindow(window), windowEnds ? FALSE : TRUE);
            EXPECT_EQ(deleted, objectEnds);
            EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
            if (!objectEnds) {
                EXPECT_EQ(wnd->m_hWnd, nullptr);
                EXPECT_FALSE(wnd->DestroyWindow()); // nothing left to destroy
                delete wnd;
            }
            if (!windowEnds) {
                // The window went back to its own procedure and still answers.
                SendMessageW(window, WM_PAINT, 0, 0);
                EXPECT_TRUE(DestroyWindow(window));
            }
        }
    }
}
