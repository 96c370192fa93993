// Every test program runs each of its tests in a fresh window model driven by the scripted
// backend: before each test the scripted backend and browser are installed; after it the model's
// windows end and the thread's session is replaced by a new one, and the scripted backend's script
// and records are reset. So a test program passes run whole and in any order, not only case by
// case.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/ScriptedBrowser.h"
#include "platform/user/Backend.h"
#include "platform/user/Session.h"

#include <gtest/gtest.h>

namespace {

class SessionReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        platform::user::installBackend(platform::headless::backend());
        platform::webbrowser::installEngineFactory(&platform::headless::makeScriptedBrowser);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        platform::user::resetSession();
        platform::headless::reset();
    }
};

const bool g_registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SessionReset);
    return true;
}();

} // namespace
