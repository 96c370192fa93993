// Every test program runs each of its tests in a fresh window model: after each test the model's
// windows, queue, pending quit, input and focus, and the headless backend's script and records
// are reset. So a test program passes run whole and in any order, not only case by case.

#include "platform/user/Session.h"

#include <gtest/gtest.h>

namespace {

class SessionReset : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { platform::user::resetSession(); }
};

const bool g_registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SessionReset);
    return true;
}();

} // namespace
