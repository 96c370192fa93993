// A message box runs a loop of the thread until it is answered, and the group of windows it was
// opened from takes no input meanwhile, as with a modal dialog.

#include "tests/platform/user/RecordingWindow.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/user/Backend.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Windows.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using platform::headless::scriptInput;
using testing_support::WindowRecorder;

namespace {

constexpr int kIdYes = 6;

// Shows its boxes and leaves them up: a scripted step answers them.
class BoxesAnsweredLater : public platform::headless::HeadlessBackend {
public:
    std::uint64_t showMessageBox(const platform::MessageBoxRequest&,
                                 std::function<void(int)> answered) override {
        pending = std::move(answered);
        return 7;
    }
    void closeMessageBox(std::uint64_t box) override { closed = box; }

    std::function<void(int)> pending;
    std::optional<std::uint64_t> closed;
};

struct Group {
    WindowRecorder recorder;
    HWND owner = recorder.create(RECT{0, 0, 100, 100});
    HWND owned = recorder.create(RECT{10, 10, 50, 50}, WS_POPUP | WS_VISIBLE, owner);
    HWND stranger = recorder.create(RECT{200, 0, 300, 100});
};

} // namespace

TEST(MessageBox, TheOwnersGroupTakesNoInputUntilTheBoxIsAnsweredFromTheLoop) {
    BoxesAnsweredLater backend;
    platform::user::installBackend(backend);
    Group windows;
    bool stepRan = false;
    scriptInput([&] {
        stepRan = true;
        EXPECT_FALSE(IsWindowEnabled(windows.owner));
        EXPECT_FALSE(IsWindowEnabled(windows.owned)) << "the owner's other windows wait too";
        EXPECT_TRUE(IsWindowEnabled(windows.stranger)) << "a window of no group the box belongs to";
        ASSERT_TRUE(backend.pending);
        backend.pending(kIdYes);
    });
    EXPECT_EQ(MessageBoxW(windows.owned, u"text", u"caption", MB_YESNO), kIdYes);
    EXPECT_TRUE(stepRan);
    EXPECT_TRUE(IsWindowEnabled(windows.owner));
    EXPECT_TRUE(IsWindowEnabled(windows.owned));
    EXPECT_FALSE(backend.closed);
    EXPECT_EQ(platform::headless::scriptedInputLeft(), 0u);

    // A box without an owner keeps nothing from input.
    scriptInput([&] {
        EXPECT_TRUE(IsWindowEnabled(windows.owner));
        backend.pending(kIdYes);
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", MB_YESNO), kIdYes);
}

// A quit, once pending, stays pending: in a process of its own.
TEST(MessageBoxDeathTest, AQuitWhileTheBoxIsUpTakesItAwayUnanswered) {
    EXPECT_EXIT(
        {
            static BoxesAnsweredLater backend;
            platform::user::installBackend(backend);
            Group windows;
            scriptInput([] { PostQuitMessage(16); });
            const int answer = MessageBoxW(windows.owner, u"text", u"caption", MB_YESNO);
            std::exit(answer == 0 && backend.closed == 7u && IsWindowEnabled(windows.owner) &&
                              platform::user::pendingQuit() == 16
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
