// The thread's session owns what the model keeps for the thread; a new session starts from
// nothing, and the parts of one go newest first.

#include "tests/platform/user/RecordingWindow.h"

#include "platform/user/Input.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/Monitors.h"
#include "platform/user/Screen.h"
#include "platform/user/Session.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::user::Session;
using testing_support::WindowRecorder;

TEST(Session, AResetLeavesNothingOfTheSessionBefore) {
    WindowRecorder recorder;
    HWND window = recorder.create(RECT{0, 0, 10, 10});
    PostMessageW(window, WM_USER, 0, 0);
    PostMessageW(nullptr, WM_USER + 1, 0, 0);
    SetCapture(window);
    platform::user::setScreen(800, 600);
    platform::user::setDeviceScale(2);
    PostQuitMessage(3);

    platform::user::resetSession();

    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(platform::user::pendingQuit());
    MSG message{};
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "the queue starts empty";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(platform::user::screenSize().cx, 1920);
    EXPECT_EQ(platform::user::screenSize().cy, 1080);
    EXPECT_EQ(platform::user::deviceScale(), 1);
}

namespace {

std::vector<std::string> g_gone;

struct First {
    ~First() { g_gone.push_back("first"); }
};
struct Second {
    ~Second() { g_gone.push_back("second"); }
};
// Reads the first part as it goes.
struct Reader {
    Session* session = nullptr;
    ~Reader() {
        g_gone.push_back("reader");
        if (session)
            session->part<First>();
    }
};

} // namespace

TEST(Session, PartsAreMadeOnceAndGoNewestFirst) {
    g_gone.clear();
    {
        Session session;
        session.part<Reader>().session = &session;
        First& first = session.part<First>();
        EXPECT_EQ(&session.part<First>(), &first) << "one part of a type per session";
        session.part<Second>();
    }
    // The reader goes last and finds the first part gone: a new one is made, and goes too.
    EXPECT_EQ(g_gone, (std::vector<std::string>{"second", "first", "reader", "first"}));
}
