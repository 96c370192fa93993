// The game launcher fetched from a real server on 127.0.0.1, with the faults a network brings.

#include "tests/launch/HandOffScene.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HttpServer.h"
#include "tests/support/RawServer.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::HandOffOptions;
using testing_support::HandOffRun;
using testing_support::HandOffScene;
using testing_support::HttpServer;
using testing_support::RawServer;
using testing_support::ShownMessageBox;

namespace {

const std::string kPath = "/vondoqiv/qiv_web/orvane_quorn_launch_1.exe";
const std::string kLogin = R"({"uid":"42","token":"tk","server_id":"3","other":"pc","sign":"sg"})";
const std::string kArgs = " ,id^42,auth_key^tk&3&pc&sg,pid^orvane";

const ShownMessageBox kStartFailure{0, "【启动失败】", "启动游戏失败，请重新启动！"};

std::string urlOn(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + kPath;
}

HandOffOptions optionsFor(int port) {
    HandOffOptions options;
    options.url = urlOn(port);
    return options;
}

// An error report: the application's name as caption, the error's text, OK.
ShownMessageBox report(const std::string& text) {
    return {0, "login", text};
}

// A launcher served by a well-behaved server, counting the requests.
struct LauncherServer {
    explicit LauncherServer(std::string body, int status = 200) {
        http.server().Get(
            kPath, [this, body, status](const httplib::Request&, httplib::Response& response) {
                ++requests;
                response.status = status;
                response.set_content(body, "application/octet-stream");
            });
    }
    HttpServer http;
    std::atomic<int> requests{0};
};

void expectNothingHandedOver(const HandOffScene& scene, const HandOffRun& run) {
    EXPECT_EQ(run.quit, std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(scene.launcherPath()));
    EXPECT_TRUE(scene.strayFiles().empty()) << "left behind: " << scene.strayFiles().front();
}

} // namespace

TEST(LauncherFetch, PresentLauncherIsStartedWithoutAnyRequest) {
    LauncherServer server("unused");
    HandOffScene scene;
    scene.installRecordingLauncher();
    const auto run = scene.run({kLogin}, optionsFor(server.http.port()));
    EXPECT_EQ(server.requests, 0);
    EXPECT_EQ(run.quit, 16);
    const auto launches = scene.launches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{scene.launcherPath().string(),
                                                     ",id^42,auth_key^tk&3&pc&sg,pid^orvane"}));
}

TEST(LauncherFetch, MissingLauncherIsDownloadedWholeAndStarted) {
    const std::string bytes = HandOffScene::recordingLauncherBytes();
    LauncherServer server(bytes);
    HandOffScene scene;
    const auto run = scene.run({kLogin}, optionsFor(server.http.port()));
    EXPECT_EQ(server.requests, 1);
    EXPECT_TRUE(run.messageBoxes.empty());
    EXPECT_EQ(run.launchArgs, kArgs);
    EXPECT_EQ(run.quit, 16);
    EXPECT_EQ(testing_support::readFile(scene.launcherPath()), bytes);
    struct stat info {};
    ASSERT_EQ(stat(scene.launcherPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    const auto launches = scene.launches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].back(), ",id^42,auth_key^tk&3&pc&sg,pid^orvane");
    EXPECT_EQ(scene.strayFiles(), std::vector<std::string>{"orvane_quorn_launch.exe"});
}

TEST(LauncherFetch, DownloadRemovesWhatDownloadsOfEndedProgramsLeftBehind) {
    // The id of a process that has ended.
    const auto shell = testing_support::runProcess({"/bin/sh", "-c", "echo $$"});
    ASSERT_EQ(shell.exitCode, 0);
    const int ended = std::stoi(shell.output);
    const std::string endedPart = "orvane_quorn_launch.exe." + std::to_string(ended) + ".part";
    const std::string runningPart = "orvane_quorn_launch.exe." + std::to_string(getpid()) + ".part";
    const std::vector<std::string> kept = {runningPart, "orvane_quorn_launch.exe.12ab.part",
                                           "orvane_quorn_launch.exe..part", "other.1.part"};
    LauncherServer server(HandOffScene::recordingLauncherBytes());
    HandOffScene scene;
    for (const auto& name : kept)
        testing_support::writeFile(scene.bin() / name, "kept");
    testing_support::writeFile(scene.bin() / endedPart, "left by a killed download");
    const auto run = scene.run({kLogin}, optionsFor(server.http.port()));
    EXPECT_EQ(run.quit, 16);
    EXPECT_FALSE(std::filesystem::exists(scene.bin() / endedPart));
    for (const auto& name : kept)
        EXPECT_TRUE(std::filesystem::exists(scene.bin() / name)) << name;
}

// The SHA-256 of a file as 64 lowercase hexadecimal digits, by coreutils.
std::string sha256Of(const std::filesystem::path& file) {
    const auto result = testing_support::runProcess({"/usr/bin/sha256sum", file.string()});
    return result.output.substr(0, 64);
}

TEST(LauncherFetch, PinnedDigestDecidesWhetherADownloadIsPutInPlace) {
    const std::string bytes = HandOffScene::recordingLauncherBytes();
    const std::string digest = sha256Of(TARNWICK_RECORD_LAUNCHER);
    ASSERT_EQ(digest.size(), 64u);
    std::string other = digest;
    other[0] = other[0] == '0' ? '1' : '0';
    const ShownMessageBox damaged =
        report("The downloaded game launcher is damaged or is not the "
               "expected file, so it was not started. Please try again.");

    {
        SCOPED_TRACE("the expected file");
        LauncherServer server(bytes);
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.http.port());
        options.sha256 = digest;
        const auto run = scene.run({kLogin}, options);
        EXPECT_TRUE(run.messageBoxes.empty());
        EXPECT_EQ(run.quit, 16);
        EXPECT_EQ(testing_support::readFile(scene.launcherPath()), bytes);
        EXPECT_EQ(scene.launches(1).size(), 1u);
    }
    {
        SCOPED_TRACE("another file: never in place, fetched again by the next login");
        LauncherServer server(bytes);
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.http.port());
        options.sha256 = other;
        const auto run = scene.run({kLogin, kLogin}, options);
        EXPECT_EQ(server.requests, 2);
        EXPECT_EQ(run.messageBoxes, (std::vector<ShownMessageBox>{damaged, damaged}));
        expectNothingHandedOver(scene, run);
        EXPECT_TRUE(scene.launches(1, std::chrono::milliseconds(300)).empty());
    }
    {
        SCOPED_TRACE("a launcher already present is started as it is");
        LauncherServer server(bytes);
        HandOffScene scene;
        scene.installRecordingLauncher();
        HandOffOptions options = optionsFor(server.http.port());
        options.sha256 = other;
        const auto run = scene.run({kLogin}, options);
        EXPECT_EQ(server.requests, 0);
        EXPECT_TRUE(run.messageBoxes.empty());
        EXPECT_EQ(run.quit, 16);
    }
}

TEST(LauncherFetch, EmptyBodyLeavesAnEmptyLauncherThatIsNeverFetchedAgain) {
    LauncherServer server("");
    HandOffScene scene;
    auto run = scene.run({kLogin}, optionsFor(server.http.port()));
    EXPECT_EQ(run.messageBoxes, std::vector<ShownMessageBox>{kStartFailure});
    EXPECT_EQ(run.quit, 16);
    EXPECT_EQ(std::filesystem::file_size(scene.launcherPath()), 0u);

    run = scene.run({kLogin}, optionsFor(server.http.port()));
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(run.messageBoxes, std::vector<ShownMessageBox>{kStartFailure});
    EXPECT_EQ(run.quit, 16);
}

TEST(LauncherFetch, StatusOtherThanOkEndsSilentlyAndALaterLoginRetries) {
    LauncherServer server("not here", 404);
    HandOffScene scene;
    const auto run = scene.run({kLogin, kLogin}, optionsFor(server.http.port()));
    EXPECT_EQ(server.requests, 2);
    EXPECT_TRUE(run.messageBoxes.empty());
    expectNothingHandedOver(scene, run);
}

TEST(LauncherFetch, LauncherThatCannotStartIsReportedAndTheProgramStillEnds) {
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"empty program",
         [](const std::filesystem::path& p) {
             testing_support::writeFile(p, "");
             chmod(p.c_str(), 0755);
         }},
        {"not a program",
         [](const std::filesystem::path& p) {
             testing_support::writeFile(p, "text\n");
             chmod(p.c_str(), 0755);
         }},
        {"not startable",
         [](const std::filesystem::path& p) {
             testing_support::writeFile(p, "text\n");
             chmod(p.c_str(), 0644);
         }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandOffScene scene;
        c.prepare(scene.launcherPath());
        const auto run = scene.run({kLogin});
        EXPECT_EQ(run.messageBoxes, std::vector<ShownMessageBox>{kStartFailure});
        EXPECT_EQ(run.quit, 16);
        EXPECT_TRUE(std::filesystem::exists(scene.launcherPath()));
    }
}

TEST(LauncherFetch, NetworkFaultsAreReportedAndLeaveNoLauncher) {
    struct Case {
        const char* name;
        RawServer::Handler handler;
        std::string report;
    };
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    const std::vector<Case> cases = {
        {"body shorter than announced",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s,
                                head + "Content-Length: 100000\r\n\r\n" + std::string(5000, 'x'));
         },
         "The connection with the server was terminated abnormally"},
        {"chunked body cut short",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(
                 s, head + "Transfer-Encoding: chunked\r\n\r\n10\r\n0123456789abcdef\r\n");
         },
         "The connection with the server was terminated abnormally"},
        {"reset in the middle",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s,
                                head + "Content-Length: 100000\r\n\r\n" + std::string(5000, 'x'));
             usleep(100000);
             RawServer::resetConnection(s);
         },
         "The connection with the server was reset"},
        {"stall after part of the body",
         [&](int s, const std::atomic<bool>& stopping) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s,
                                head + "Content-Length: 100000\r\n\r\n" + std::string(5000, 'x'));
             RawServer::waitForStop(stopping, 10000);
         },
         "The operation timed out"},
        {"no answer at all",
         [&](int s, const std::atomic<bool>& stopping) {
             RawServer::readRequestHead(s);
             RawServer::waitForStop(stopping, 10000);
         },
         "The operation timed out"},
        {"malformed answer",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s, "this is not HTTP\r\n\r\n");
         },
         "The server returned an invalid or unrecognized response"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(c.handler);
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.port());
        options.extraArguments = {"--receive-timeout-ms", "500"};
        const auto run = scene.run({kLogin}, options);
        EXPECT_EQ(run.messageBoxes, std::vector<ShownMessageBox>{report(c.report)});
        expectNothingHandedOver(scene, run);
    }
}

TEST(LauncherFetch, RefusedConnectionIsReportedAndALaterLoginRetries) {
    HandOffScene scene;
    const auto run = scene.run({kLogin, kLogin}, optionsFor(testing_support::unusedPort()));
    const auto refused = report("A connection with the server could not be established");
    EXPECT_EQ(run.messageBoxes, (std::vector<ShownMessageBox>{refused, refused}));
    expectNothingHandedOver(scene, run);
}

TEST(LauncherFetch, FolderThatCannotBeWrittenGetsTheFileErrorReport) {
    LauncherServer server(HandOffScene::recordingLauncherBytes());
    HandOffScene scene;
    chmod(scene.bin().c_str(), 0555);
    HandOffOptions options = optionsFor(server.http.port());
    options.asUnprivilegedUser = true;
    const auto run = scene.run({kLogin}, options);
    EXPECT_EQ(run.messageBoxes,
              std::vector<ShownMessageBox>{
                  report("Access to " + scene.launcherPath().string() + " was denied.")});
    expectNothingHandedOver(scene, run);
}

TEST(LauncherFetch, ProgramThatCannotReadItsOwnPathReportsAFileErrorAndWritesNothing) {
    LauncherServer server(HandOffScene::recordingLauncherBytes());
    HandOffScene scene;
    HandOffOptions options = optionsFor(server.http.port());
    options.ownPathUnreadable = true;
    const auto run = scene.run({kLogin}, options);
    ASSERT_EQ(run.messageBoxes.size(), 1u);
    EXPECT_EQ(run.messageBoxes[0].text, "orvane_quorn_launch.exe contains an invalid path.");
    EXPECT_EQ(run.quit, std::nullopt);
    EXPECT_EQ(server.requests, 0);
    EXPECT_FALSE(std::filesystem::exists("/orvane_quorn_launch.exe"));
    EXPECT_TRUE(scene.strayFiles().empty());
}

TEST(LauncherFetch, LongFolderPathIsUsedWhole) {
    // Deeper than the 260 units a module path buffer holds at first.
    std::filesystem::path deep;
    for (int i = 0; i < 8; ++i)
        deep /= std::string(40, static_cast<char>('a' + i));
    HandOffScene scene(deep);
    ASSERT_GT(scene.launcherPath().string().size(), 300u);
    scene.installRecordingLauncher();
    const auto run = scene.run({kLogin});
    EXPECT_EQ(run.quit, 16);
    const auto launches = scene.launches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].front(), scene.launcherPath().string());
}

// Locales whose character set is not UTF-8, made for the tests in a folder of their own (the
// system may have none installed): LOCPATH=<folder>.
const std::filesystem::path& privateLocales() {
    static const testing_support::TempDir folder;
    static const bool made = [] {
        for (const char* spec :
             {"fr_FR ISO-8859-1 fr_FR.ISO-8859-1", "zh_CN GB18030 zh_CN.GB18030"}) {
            std::istringstream parts(spec);
            std::string input, charmap, name;
            parts >> input >> charmap >> name;
            testing_support::runProcess({"/usr/bin/localedef", "-c", "-i", input, "-f", charmap,
                                         (folder.path() / name).string()});
        }
        return true;
    }();
    (void)made;
    return folder.path();
}

TEST(LauncherFetch, FolderTheLocaleCanNameIsFetchedIntoAndStartedFrom) {
    struct Case {
        const char* locale;
        const char* folder;
    };
    const Case cases[] = {{"fr_FR.ISO-8859-1", "Jeux/Élan"}, {"zh_CN.GB18030", "游戏"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_TRUE(std::filesystem::exists(privateLocales() / c.locale)) << "localedef failed";
        LauncherServer server(HandOffScene::recordingLauncherBytes());
        HandOffScene scene(c.folder);
        HandOffOptions options = optionsFor(server.http.port());
        options.locale = c.locale;
        options.environment = {"LOCPATH=" + privateLocales().string()};
        const auto run = scene.run({kLogin}, options);
        EXPECT_TRUE(run.messageBoxes.empty());
        EXPECT_EQ(run.quit, 16);
        EXPECT_EQ(server.requests, 1);
        const auto launches = scene.launches(1);
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].front(), scene.launcherPath().string());
    }
}

TEST(LauncherFetch, FolderTheCodePageCannotNameFailsToStartAndStillEnds) {
    HandOffScene scene("游戏");
    scene.installRecordingLauncher();
    HandOffOptions options;
    options.locale = "C";
    const auto run = scene.run({kLogin}, options);
    EXPECT_EQ(run.messageBoxes, std::vector<ShownMessageBox>{kStartFailure});
    EXPECT_EQ(run.quit, 16);
    EXPECT_TRUE(scene.launches(1, std::chrono::milliseconds(500)).empty());
}
