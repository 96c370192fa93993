#include "platform/afx/CWinApp.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT ID_APP_REFRESH = 0x8001;
constexpr UINT ID_APP_UNLISTED = 0x8002;

class CRefreshingApp : public CWinApp {
public:
    CRefreshingApp() : CWinApp(u"RefreshingApp") {}
    void OnRefresh() { ++refreshes; }
    int refreshes = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefreshingApp, CWinApp)
ON_COMMAND(ID_APP_REFRESH, &CRefreshingApp::OnRefresh)
END_MESSAGE_MAP()

// Lists ID_HELP itself, so its entry comes before the one of CWinApp.
class CHelpfulApp : public CRefreshingApp {
public:
    void OnOwnHelp() { ++helps; }
    int helps = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpfulApp, CRefreshingApp)
ON_COMMAND(ID_HELP, &CHelpfulApp::OnOwnHelp)
END_MESSAGE_MAP()

} // namespace

TEST(CommandTarget, ApplicationRunsItsOwnCommandsAndInheritsHelp) {
    CRefreshingApp app;
    EXPECT_TRUE(app.OnCmdMsg(ID_APP_REFRESH, 0));
    EXPECT_EQ(app.refreshes, 1);
    EXPECT_TRUE(app.OnCmdMsg(ID_HELP, 0)); // from the map of CWinApp
    EXPECT_FALSE(app.OnCmdMsg(ID_APP_UNLISTED, 0));
    // A command entry takes only its own notification code, and the identifier is not cut short.
    EXPECT_FALSE(app.OnCmdMsg(ID_APP_REFRESH, 1));
    EXPECT_FALSE(app.OnCmdMsg(0x10000 | ID_APP_REFRESH, 0));
    EXPECT_EQ(app.refreshes, 1);
}

TEST(CommandTarget, MostDerivedEntryWinsAndBaseEntriesStillRun) {
    CHelpfulApp app;
    EXPECT_TRUE(app.OnCmdMsg(ID_HELP, 0));
    EXPECT_EQ(app.helps, 1);
    EXPECT_TRUE(app.OnCmdMsg(ID_APP_REFRESH, 0));
    EXPECT_EQ(app.refreshes, 1);
    EXPECT_EQ(app.helps, 1);
}
