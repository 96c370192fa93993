/*
 * Starts the demo-site program on port 0 for each test and learns the real port from the first
 * line it prints. It then checks over HTTP that the site serves its pages under a strict content
 * policy, serves the demo game file for one download path and 404 for everything else, and answers
 * logins with a JSON reply.
 */
#include "tests/support/BackgroundProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/json.h>
#include <regex>

using testing_support::BackgroundProcess;

namespace {

// The demo site on a free port of 127.0.0.1, for the test's lifetime.
class DemoSite : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string line = site.readLine();
        std::smatch match;
        ASSERT_TRUE(
            std::regex_search(line, match, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/client/")))
            << line;
        client = std::make_unique<httplib::Client>("127.0.0.1", std::stoi(match[1]));
        // A 10 s read timeout turns a hung site into a failed request instead of a hung test.
        client->set_read_timeout(10, 0);
    }
    // Being a member, the process starts when the fixture is built, before SetUp reads from it.
    BackgroundProcess site{{TARNWICK_DEMO_SITE, "--port", "0"}};
    std::unique_ptr<httplib::Client> client;
};

// A body that does not parse leaves a null value, so the member checks that use it fail instead of
// crashing.
Json::Value parse(const std::string& text) {
    Json::Value root;
    Json::Reader().parse(text, root);
    return root;
}

} // namespace

TEST_F(DemoSite, ServesTheLoginPageItsFilesAndThePartnerPages) {
    for (const char* path :
         {"/client/", "/client/login.js", "/client/login.css", "/plimo/authorize.htm",
          "/plimo/authorize.js", "/plimo/plimo.css", "/plimo/codeCallback.htm?code=abc"}) {
        SCOPED_TRACE(path);
        const auto response = client->Get(path);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 200);
        EXPECT_FALSE(response->body.empty());
        // Under a strict policy, as an operator's pages are: no inline script or style runs.
        EXPECT_EQ(response->get_header_value("Content-Security-Policy"), "default-src 'self'");
    }
    const auto page = client->Get("/client/");
    EXPECT_NE(page->body.find("login.js"), std::string::npos);
    EXPECT_NE(client->Get("/client/login.js")->body.find("AppLogin"), std::string::npos);
    EXPECT_NE(client->Get("/plimo/authorize.js")->body.find("/plimo/codeCallback.htm?code="),
              std::string::npos);
}

TEST_F(DemoSite, DownloadIsTheDemoGameAndAnythingElseIsNotFound) {
    const auto download = client->Get("/vondoqiv/qiv_web/orvane_quorn_launch_1.exe");
    ASSERT_TRUE(download);
    EXPECT_EQ(download->status, 200);
    EXPECT_EQ(download->body, testing_support::readFile(TARNWICK_DEMO_GAME));
    for (const char* path :
         {"/", "/client/missing.js", "/vondoqiv/qiv_web/other.exe", "/../etc/passwd"}) {
        SCOPED_TRACE(path);
        const auto response = client->Get(path);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 404);
    }
}

TEST_F(DemoSite, LoginGivesTheFiveMembersOnlyForTheRightPassword) {
    // A wrong password must give 401 and a JSON body with an error member.
    const auto wrong = client->Post("/client/login", "account=hero&password=nope&server=3",
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);
    EXPECT_TRUE(parse(wrong->body).isMember("error"));

    // Two good logins to different servers show which members stay fixed for the account and which
    // change per login. server_id echoes the form's server field.
    const auto first = client->Post("/client/login", "account=hero&password=tarnwick&server=3",
                                    "application/x-www-form-urlencoded");
    const auto second = client->Post("/client/login", "account=hero&password=tarnwick&server=2",
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    ASSERT_EQ(first->status, 200);
    const Json::Value a = parse(first->body);
    const Json::Value b = parse(second->body);
    for (const char* member : {"uid", "token", "server_id", "other", "sign"}) {
        SCOPED_TRACE(member);
        EXPECT_TRUE(a[member].isString());
    }
    EXPECT_EQ(a["uid"], b["uid"]);     // the account's id
    EXPECT_NE(a["token"], b["token"]); // a fresh token per login
    EXPECT_EQ(a["server_id"].asString(), "3");
    EXPECT_EQ(a["other"].asString(), "pc");
    EXPECT_EQ(a["sign"].asString().size(), 16u);
}
