// The game launcher fetched from a real server on 127.0.0.1, with the faults a network brings.

#include "tests/launch/HandOffScene.h"
#include "tests/support/BackgroundProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ForwardingProxy.h"
#include "tests/support/HttpServer.h"
#include "tests/support/RawServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestAuthority.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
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

// The texts of the reports; "%1" stands for the launcher's path in the scene.
const std::string kUnreachable =
    "The server cannot be reached. Check your internet connection and try again.";
const std::string kConnectionLost =
    "The connection to the server was lost during the download. Please try again.";
const std::string kConnectionClosed =
    "The server closed the connection before the download was complete. Please try again.";
const std::string kTimedOut =
    "The server did not answer in time. Check your internet connection and try again.";
const std::string kRedirectLoop =
    "The server sent the download elsewhere too many times. Please try again later.";
const std::string kNotUnderstood =
    "The server sent an answer that could not be understood. Please try again later.";
const std::string kDiskFull =
    "There is not enough space on the disk for %1. Free some space and try again.";
const std::string kNoPermission = "You do not have permission to use %1.";
const std::string kDowngraded =
    "The server sent the download from a secure address to an insecure one, so nothing was "
    "downloaded. Please contact customer support.";

ShownMessageBox report(std::string text, const HandOffScene& scene) {
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, scene.launcherPath().string());
    return report(text);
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

void expectNothingBesideTheProgram(const HandOffScene& scene) {
    EXPECT_FALSE(std::filesystem::exists(scene.launcherPath()));
    EXPECT_TRUE(scene.strayFiles().empty()) << "left behind: " << scene.strayFiles().front();
}

void expectNothingHandedOver(const HandOffScene& scene, const HandOffRun& run) {
    EXPECT_EQ(run.quit, std::nullopt);
    expectNothingBesideTheProgram(scene);
}

// Answers with the launcher in pieces, a pause before each: with its length announced, or without
// (the connection's end ends the body); `whole` false: the connection ends halfway. Stops when
// the client has gone; counts the pieces sent into `sent` when given.
RawServer::Handler slowLauncher(int pieces, std::chrono::milliseconds pause, bool announced = true,
                                bool whole = true, std::atomic<int>* sent = nullptr) {
    return [=](int s, const std::atomic<bool>& stopping) {
        const std::string launcher = HandOffScene::recordingLauncherBytes();
        RawServer::readRequestHead(s);
        RawServer::sendAll(s, announced ? "HTTP/1.1 200 OK\r\nContent-Length: " +
                                              std::to_string(launcher.size()) + "\r\n\r\n"
                                        : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const std::size_t step = launcher.size() / pieces + 1;
        const std::size_t end = whole ? launcher.size() : launcher.size() / 2;
        for (std::size_t at = 0; at < end && !stopping; at += step) {
            std::this_thread::sleep_for(pause);
            if (!RawServer::sendAll(s, launcher.substr(at, std::min(step, end - at))))
                return;
            if (sent)
                ++*sent;
        }
    };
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
    const int endedId = std::stoi(shell.output);
    const std::string launcher = "orvane_quorn_launch.exe.";
    const std::string token = ".0123456789abcdef";
    // Named as this program names them, and as its earlier versions did (without the token).
    const std::vector<std::string> ended = {launcher + std::to_string(endedId) + token + ".part",
                                            launcher + std::to_string(endedId) + ".part"};
    const std::string running = launcher + std::to_string(getpid());
    const std::vector<std::string> kept = {running + token + ".part",
                                           running + ".part",
                                           launcher + "12ab.part",
                                           launcher + ".part",
                                           launcher + std::to_string(endedId) + ".0123.part",
                                           launcher + std::to_string(endedId) +
                                               ".ABCDEF0123456789.part",
                                           "other.1.part"};
    LauncherServer server(HandOffScene::recordingLauncherBytes());
    HandOffScene scene;
    for (const auto& name : kept)
        testing_support::writeFile(scene.bin() / name, "kept");
    for (const auto& name : ended)
        testing_support::writeFile(scene.bin() / name, "left by a killed download");
    const auto run = scene.run({kLogin}, optionsFor(server.http.port()));
    EXPECT_EQ(run.quit, 16);
    for (const auto& name : ended)
        EXPECT_FALSE(std::filesystem::exists(scene.bin() / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(std::filesystem::exists(scene.bin() / name)) << name;
}

TEST(LauncherFetch, LinksPlantedUnderTheNamesOfUnfinishedDownloadsAreNotFollowed) {
    // Another user who can write to the launcher's folder plants links, to a file of the player's,
    // under the names the next downloads would take if they were named by process id alone.
    const std::string launcher = HandOffScene::recordingLauncherBytes();
    LauncherServer server(launcher);
    HandOffScene scene;
    const std::filesystem::path victim = scene.work() / "players-file";
    testing_support::writeFile(victim, "the player's own\n");
    chmod(victim.c_str(), 0644);
    const int lastId = std::stoi(testing_support::readFile("/proc/sys/kernel/ns_last_pid"));
    for (int id = lastId + 1; id <= lastId + 400; ++id)
        std::filesystem::create_symlink(
            victim, scene.bin() / ("orvane_quorn_launch.exe." + std::to_string(id) + ".part"));
    const auto run = scene.run({kLogin}, optionsFor(server.http.port()));
    EXPECT_TRUE(run.messageBoxes.empty());
    EXPECT_EQ(run.quit, 16);
    EXPECT_TRUE(testing_support::readFile(scene.launcherPath()) == launcher)
        << "the launcher was not downloaded whole";
    EXPECT_EQ(scene.launches(1).size(), 1u);
    EXPECT_EQ(testing_support::readFile(victim), "the player's own\n");
    struct stat info {};
    ASSERT_EQ(stat(victim.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << "the linked file's permissions were changed";
}

// The SHA-256 of a file as 64 lowercase hexadecimal digits, by coreutils.
std::string sha256Of(const std::filesystem::path& file) {
    const auto result = testing_support::runProcess({"/usr/bin/sha256sum", file.string()});
    return result.output.substr(0, 64);
}

TEST(LauncherFetch, DownloadShowsTheBusyPointerAndLetsTheWindowsBeDrawn) {
    const std::string launcher = HandOffScene::recordingLauncherBytes();
    RawServer slow(slowLauncher(10, std::chrono::milliseconds(50))); // half a second in all
    HandOffScene scene;
    const auto fetched = scene.run({kLogin}, optionsFor(slow.port()));
    EXPECT_EQ(fetched.quit, 16);
    EXPECT_EQ(fetched.seen, (std::vector<std::string>{"pointer busy", "pointer arrow"}));
    EXPECT_GE(fetched.waits, 5) << "the windows were not drawn while the download waited";

    // A failure is reported with the pointer the player had before.
    HandOffScene other;
    const auto failed = other.run({kLogin}, optionsFor(testing_support::unusedPort()));
    EXPECT_EQ(failed.seen,
              (std::vector<std::string>{"pointer busy", "pointer arrow", "message box"}));

    // A launcher already there starts without a download and without the busy pointer.
    HandOffScene present;
    present.installRecordingLauncher();
    EXPECT_TRUE(present.run({kLogin}).seen.empty());
}

// The environment in which GIO reads a desktop's proxy settings: GNOME's, kept by the keyfile
// settings backend in the folder (which the settings are written to), naming the proxy at the
// port for every host (the loopback addresses included).
std::vector<std::string> desktopProxySettings(const std::filesystem::path& folder, int port) {
    std::filesystem::create_directories(folder / "glib-2.0" / "settings");
    testing_support::writeFile(folder / "glib-2.0" / "settings" / "keyfile",
                               "[system/proxy]\nmode='manual'\nignore-hosts=@as []\n\n"
                               "[system/proxy/http]\nhost='127.0.0.1'\nport=" +
                                   std::to_string(port) + "\n");
    return {"GSETTINGS_BACKEND=keyfile", "XDG_CONFIG_HOME=" + folder.string(),
            "XDG_CURRENT_DESKTOP=GNOME", "http_proxy=", "no_proxy="};
}

TEST(LauncherFetch, DownloadTakesTheSystemsProxy) {
    const std::string launcher = HandOffScene::recordingLauncherBytes();
    const std::string proxyDown = "The proxy server cannot be reached. Check the proxy settings of "
                                  "your desktop and try again.";
    const std::string proxyRefused = "The proxy server refused the download. Check the proxy "
                                     "settings of your desktop and try again.";
    struct Case {
        const char* name;
        std::string credentials; // the proxy's, when it asks for some
        std::function<std::vector<std::string>(const testing_support::ForwardingProxy&,
                                               const std::filesystem::path&)>
            environment;
        bool throughProxy;
        std::string report; // none: the launcher arrives and starts
    };
    const std::vector<Case> cases = {
        {"the variables", "",
         [](const auto& proxy, const auto&) {
             return std::vector<std::string>{"http_proxy=" + proxy.url(), "no_proxy="};
         },
         true, ""},
        {"the desktop's settings", "",
         [](const auto& proxy, const auto& folder) {
             return desktopProxySettings(folder, proxy.port());
         },
         true, ""},
        {"no_proxy naming the host", "",
         [](const auto& proxy, const auto&) {
             return std::vector<std::string>{"http_proxy=" + proxy.url(), "no_proxy=127.0.0.1"};
         },
         false, ""},
        {"credentials in the proxy's address", "tarn:s3cret",
         [](const auto& proxy, const auto&) {
             return std::vector<std::string>{"http_proxy=" + proxy.url(true), "no_proxy="};
         },
         true, ""},
        {"credentials the proxy refuses", "tarn:s3cret",
         [](const auto& proxy, const auto&) {
             return std::vector<std::string>{"http_proxy=http://tarn:wr0ng@127.0.0.1:" +
                                                 std::to_string(proxy.port()),
                                             "no_proxy="};
         },
         false, proxyRefused},
        {"a proxy that is down", "",
         [](const auto&, const auto&) {
             return std::vector<std::string>{"http_proxy=http://127.0.0.1:" +
                                                 std::to_string(testing_support::unusedPort()),
                                             "no_proxy="};
         },
         false, proxyDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherServer server(launcher);
        testing_support::ForwardingProxy proxy(c.credentials);
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.http.port());
        options.environment = c.environment(proxy, scene.work() / "config");
        const auto run = scene.run({kLogin}, options);
        const auto carried = proxy.carried();
        EXPECT_EQ(!carried.empty(), c.throughProxy);
        if (c.throughProxy) {
            EXPECT_EQ(carried, std::vector<std::string>{urlOn(server.http.port())});
        }
        if (c.report.empty()) {
            EXPECT_TRUE(run.messageBoxes.empty());
            EXPECT_EQ(run.quit, 16);
            EXPECT_EQ(testing_support::readFile(scene.launcherPath()), launcher);
        } else {
            EXPECT_EQ(run.messageBoxes, std::vector<ShownMessageBox>{report(c.report)});
            expectNothingHandedOver(scene, run);
        }
        // Credentials go to the proxy only: never into the log or a report.
        EXPECT_EQ(scene.log().find("s3cret"), std::string::npos);
        EXPECT_EQ(scene.log().find("wr0ng"), std::string::npos);
    }
}

// A session bus of the test's own with a recorder of the launcher-entry signals on it.
class RecordedSessionBus {
public:
    RecordedSessionBus()
        : m_daemon({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"}),
          m_address(m_daemon.readLine()),
          m_recorder({TARNWICK_LAUNCHER_ENTRY_RECORDER, m_address}) {
        m_ready = m_recorder.readLine() == "ready";
    }
    bool ready() const { return !m_address.empty() && m_ready; }
    const std::string& address() const { return m_address; }

    // The updates recorded, up to the one that hides the progress (or none within the limit).
    std::vector<std::pair<double, bool>> updatesUntilHidden() {
        std::vector<std::pair<double, bool>> updates;
        for (int i = 0; i < 1000; ++i) {
            const std::string line = m_recorder.readLine(std::chrono::seconds(2));
            double progress = 0;
            int visible = 0;
            if (std::sscanf(
                    line.c_str(),
                    "update application://org.tarnwick.Login.desktop progress=%lf visible=%d",
                    &progress, &visible) != 2)
                break;
            updates.emplace_back(progress, visible != 0);
            if (!visible)
                break;
        }
        return updates;
    }

private:
    testing_support::BackgroundProcess m_daemon;
    std::string m_address;
    testing_support::BackgroundProcess m_recorder;
    bool m_ready = false;
};

TEST(LauncherFetch, DownloadProgressShowsOnTheTaskbarEntry) {
    const std::string launcher = HandOffScene::recordingLauncherBytes();
    // A second in all.
    auto slowBody = [](bool announced, bool whole) {
        return slowLauncher(20, std::chrono::milliseconds(50), announced, whole);
    };
    {
        SCOPED_TRACE("a download of announced length");
        RecordedSessionBus bus;
        ASSERT_TRUE(bus.ready());
        RawServer server(slowBody(true, true));
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.port());
        options.environment = {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()};
        EXPECT_EQ(scene.run({kLogin}, options).quit, 16);
        const auto updates = bus.updatesUntilHidden();
        ASSERT_GE(updates.size(), 4u);
        EXPECT_EQ(updates.front(), std::make_pair(0.0, true));
        EXPECT_EQ(updates[updates.size() - 2], std::make_pair(1.0, true));
        EXPECT_FALSE(updates.back().second) << "the progress is still shown";
        for (std::size_t i = 1; i + 1 < updates.size(); ++i)
            EXPECT_GT(updates[i].first, updates[i - 1].first) << "update " << i;
        EXPECT_LE(updates.size(), 10u) << "more than a few updates a second";
    }
    {
        SCOPED_TRACE("a download that fails");
        RecordedSessionBus bus;
        ASSERT_TRUE(bus.ready());
        RawServer server(slowBody(true, false));
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.port());
        options.environment = {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()};
        EXPECT_EQ(scene.run({kLogin}, options).messageBoxes.size(), 1u);
        const auto updates = bus.updatesUntilHidden();
        ASSERT_FALSE(updates.empty());
        EXPECT_TRUE(updates.front().second);
        EXPECT_FALSE(updates.back().second) << "the progress is still shown";
    }
    {
        SCOPED_TRACE("a download without a length shows none");
        RecordedSessionBus bus;
        ASSERT_TRUE(bus.ready());
        RawServer server(slowBody(false, true));
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.port());
        options.environment = {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()};
        EXPECT_EQ(scene.run({kLogin}, options).quit, 16);
        EXPECT_TRUE(bus.updatesUntilHidden().empty());
    }
    {
        SCOPED_TRACE("no session bus");
        RawServer server(slowBody(true, true));
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.port());
        options.environment = {"DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR="};
        const auto run = scene.run({kLogin}, options);
        EXPECT_EQ(run.quit, 16);
        EXPECT_TRUE(run.messageBoxes.empty());
        EXPECT_EQ(testing_support::readFile(scene.launcherPath()), launcher);
    }
}

TEST(LauncherFetch, QuitConfirmedDuringTheDownloadEndsItAndLeavesNothing) {
    // Five seconds in all, unless ended.
    const auto slowBody = [](std::atomic<int>* sent = nullptr) {
        return slowLauncher(20, std::chrono::milliseconds(250), true, true, sent);
    };
    {
        SCOPED_TRACE("the quit confirmed while the body arrives");
        RecordedSessionBus bus;
        ASSERT_TRUE(bus.ready());
        std::atomic<int> sent{0};
        RawServer server(slowBody(&sent));
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.port());
        options.environment = {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()};
        options.extraArguments = {"--quit-at-wait", "5"};
        const auto run = scene.run({kLogin}, options);
        EXPECT_EQ(run.quit, 16);
        EXPECT_TRUE(run.messageBoxes.empty());
        EXPECT_EQ(run.seen, (std::vector<std::string>{"pointer busy", "pointer arrow"}));
        expectNothingBesideTheProgram(scene);
        const auto updates = bus.updatesUntilHidden();
        ASSERT_FALSE(updates.empty());
        EXPECT_LT(updates[updates.size() - 2].first, 1.0) << "the download went on to its end";
        EXPECT_FALSE(updates.back().second) << "the progress is still shown";
        // The server found the connection gone long before the end (it stops sending then).
        EXPECT_LT(sent, 10) << "the transfer was not ended at once";
    }
    {
        SCOPED_TRACE("the quit confirmed before the server answered");
        RawServer server([](int s, const std::atomic<bool>& stopping) {
            RawServer::readRequestHead(s);
            RawServer::waitForStop(stopping, 10000);
        });
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.port());
        options.extraArguments = {"--quit-at-wait", "3"};
        const auto run = scene.run({kLogin}, options);
        EXPECT_EQ(run.quit, 16);
        EXPECT_TRUE(run.messageBoxes.empty());
        expectNothingBesideTheProgram(scene);
    }
    {
        SCOPED_TRACE("the question answered no after longer than the server may be silent");
        RawServer server(slowLauncher(10, std::chrono::milliseconds(150)));
        HandOffScene scene;
        HandOffOptions options = optionsFor(server.port());
        options.extraArguments = {"--receive-timeout-ms", "500", "--pause-at-wait", "5", "1500"};
        const auto run = scene.run({kLogin}, options);
        EXPECT_EQ(run.quit, 16);
        EXPECT_TRUE(run.messageBoxes.empty());
        EXPECT_TRUE(testing_support::readFile(scene.launcherPath()) ==
                    HandOffScene::recordingLauncherBytes())
            << "the launcher was not downloaded whole";
        EXPECT_EQ(scene.launches(1).size(), 1u);
    }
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

// What the player sees and what is left beside the program when the download meets a fault, and
// that a later login still succeeds. Each faulty run has two logins (both meet the fault: the
// second retries); a run against a sound server follows.
TEST(LauncherFetch, FaultMatrix) {
    using Handler = RawServer::Handler;
    const std::string launcher = HandOffScene::recordingLauncherBytes();
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    const std::string whole =
        head + "Content-Length: " + std::to_string(launcher.size()) + "\r\n\r\n" + launcher;
    const std::string part = launcher.substr(0, launcher.size() / 3);
    auto announcedWhole = [&] {
        return head + "Content-Length: " + std::to_string(launcher.size()) + "\r\n\r\n";
    };
    struct Case {
        const char* name;
        Handler serve;           // every connection; none: nothing listens
        std::string report;      // what the player is shown; empty: nothing
        bool handedOver = false; // the launcher arrives whole and starts
        unsigned long fileSizeLimit = 0;
        bool folderReadOnly = false;
    };
    const std::string stalled = kTimedOut, closed = kConnectionClosed;
    const std::vector<Case> cases = {
        {"connection refused", nullptr, kUnreachable},
        {"reset before the headers",
         [](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::resetConnection(s);
         },
         kConnectionLost},
        {"reset in the body",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s, announcedWhole() + part);
             usleep(100000);
             RawServer::resetConnection(s);
         },
         kConnectionLost},
        {"body shorter than its length",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s, announcedWhole() + part);
         },
         closed},
        {"chunked body cut short",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(
                 s, head + "Transfer-Encoding: chunked\r\n\r\n10\r\n0123456789abcdef\r\n");
         },
         closed},
        {"stall before the headers",
         [](int s, const std::atomic<bool>& stopping) {
             RawServer::readRequestHead(s);
             RawServer::waitForStop(stopping, 10000);
         },
         stalled},
        {"stall in the body",
         [&](int s, const std::atomic<bool>& stopping) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s, announcedWhole() + part);
             RawServer::waitForStop(stopping, 10000);
         },
         stalled},
        {"slow but steady body, longer than the stall time",
         // 16 x 100 ms, over three times the 500 ms stall time
         slowLauncher(16, std::chrono::milliseconds(100)), "", true},
        {"chunked body without a length",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             std::string chunks = head + "Transfer-Encoding: chunked\r\n\r\n";
             for (std::size_t at = 0; at < launcher.size(); at += 50000) {
                 const std::string piece = launcher.substr(at, 50000);
                 char size[16];
                 std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                 chunks += size + piece + "\r\n";
             }
             RawServer::sendAll(s, chunks + "0\r\n\r\n");
         },
         "", true},
        {"redirect to the file",
         [&](int s, const std::atomic<bool>&) {
             if (RawServer::readRequestHead(s).starts_with("GET /moved/launcher "))
                 RawServer::sendAll(s, whole);
             else
                 RawServer::sendAll(s, "HTTP/1.1 302 Found\r\nLocation: /moved/launcher\r\n"
                                       "Content-Length: 0\r\nConnection: close\r\n\r\n");
         },
         "", true},
        {"redirect loop",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s, "HTTP/1.1 302 Found\r\nLocation: " + kPath +
                                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
         },
         kRedirectLoop},
        {"not found",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here\n");
         },
         ""},
        {"server error",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s,
                                "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
         },
         ""},
        {"malformed answer",
         [](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s, "this is not HTTP\r\n\r\n");
         },
         kNotUnderstood},
        {"body larger than the space left",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s, whole);
         },
         kDiskFull, false, 100000},
        {"launcher folder not writable",
         [&](int s, const std::atomic<bool>&) {
             RawServer::readRequestHead(s);
             RawServer::sendAll(s, whole);
         },
         kNoPermission, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RawServer> server;
        if (c.serve)
            server.emplace(c.serve);
        HandOffScene scene;
        HandOffOptions options =
            optionsFor(server ? server->port() : testing_support::unusedPort());
        options.extraArguments = {"--receive-timeout-ms", "500"};
        options.fileSizeLimit = c.fileSizeLimit;
        options.asUnprivilegedUser = c.folderReadOnly;
        if (c.folderReadOnly)
            chmod(scene.bin().c_str(), 0555);
        const auto faulty =
            scene.run(c.handedOver ? std::vector{kLogin} : std::vector{kLogin, kLogin}, options);
        if (c.handedOver) {
            EXPECT_TRUE(faulty.messageBoxes.empty());
            EXPECT_EQ(faulty.quit, 16);
            EXPECT_EQ(testing_support::readFile(scene.launcherPath()), launcher);
            EXPECT_EQ(scene.launches(1).size(), 1u);
            continue;
        }
        const std::vector<ShownMessageBox> reports =
            c.report.empty()
                ? std::vector<ShownMessageBox>{}
                : std::vector<ShownMessageBox>{report(c.report, scene), report(c.report, scene)};
        EXPECT_EQ(faulty.messageBoxes, reports);
        expectNothingHandedOver(scene, faulty);

        // Once the fault is gone, a login succeeds.
        chmod(scene.bin().c_str(), 0755);
        LauncherServer sound(launcher);
        const auto later = scene.run({kLogin}, optionsFor(sound.http.port()));
        EXPECT_TRUE(later.messageBoxes.empty());
        EXPECT_EQ(later.quit, 16);
        EXPECT_EQ(testing_support::readFile(scene.launcherPath()), launcher);
    }
}

TEST(LauncherFetch, DownloadThatStartsOnHttpsIsRedirectedToHttpsOnly) {
    const testing_support::TestAuthority authority;
    const std::string launcher = HandOffScene::recordingLauncherBytes();
    LauncherServer plain(launcher);
    HttpServer secure(authority.certificate(), authority.key());
    std::string location;
    secure.server().Get(kPath, [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(location, 302);
    });
    secure.server().Get("/moved/launcher",
                        [&](const httplib::Request&, httplib::Response& response) {
                            response.set_content(launcher, "application/octet-stream");
                        });
    const std::string secureAddress = "https://127.0.0.1:" + std::to_string(secure.port());
    struct Case {
        const char* name;
        std::string location;
        bool handedOver;
    };
    const std::vector<Case> cases = {
        {"to plain http", urlOn(plain.http.port()), false},
        {"to https, by a path", "/moved/launcher", true},
        {"to https, by a whole address", secureAddress + "/moved/launcher", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        location = c.location;
        HandOffScene scene;
        HandOffOptions options;
        options.url = secureAddress + kPath;
        options.trustedBundle = authority.bundle();
        const auto run = scene.run({kLogin}, options);
        if (c.handedOver) {
            EXPECT_TRUE(run.messageBoxes.empty());
            EXPECT_EQ(run.quit, 16);
            EXPECT_TRUE(testing_support::readFile(scene.launcherPath()) == launcher)
                << "the launcher was not downloaded whole";
            EXPECT_EQ(scene.launches(1).size(), 1u);
        } else {
            EXPECT_EQ(run.messageBoxes, std::vector<ShownMessageBox>{report(kDowngraded)});
            expectNothingHandedOver(scene, run);
        }
    }
    EXPECT_EQ(plain.requests, 0) << "the plain http address was asked";
}

TEST(LauncherFetch, ProgramThatCannotReadItsOwnPathReportsAFileErrorAndWritesNothing) {
    LauncherServer server(HandOffScene::recordingLauncherBytes());
    HandOffScene scene;
    HandOffOptions options = optionsFor(server.http.port());
    options.ownPathUnreadable = true;
    const auto run = scene.run({kLogin}, options);
    ASSERT_EQ(run.messageBoxes.size(), 1u);
    EXPECT_EQ(run.messageBoxes[0].text,
              "The folder of orvane_quorn_launch.exe could not be found.");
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

// Locales the system may not have installed (two whose character set is not UTF-8, and Chinese
// in UTF-8), made for the tests in a folder of their own: LOCPATH=<folder>.
const std::filesystem::path& privateLocales() {
    static const testing_support::TempDir folder;
    static const bool made = [] {
        struct Locale {
            const char* source;
            const char* charmap;
            const char* name;
        };
        for (const Locale& locale :
             {Locale{"fr_FR", "ISO-8859-1", "fr_FR.ISO-8859-1"},
              Locale{"zh_CN", "GB18030", "zh_CN.GB18030"}, Locale{"zh_CN", "UTF-8", "zh_CN.UTF-8"}})
            testing_support::runProcess({"/usr/bin/localedef", "-c", "-i", locale.source, "-f",
                                         locale.charmap, (folder.path() / locale.name).string()});
        // Readable by the runs as an unprivileged user too.
        std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::group_exec |
                                                        std::filesystem::perms::others_read |
                                                        std::filesystem::perms::others_exec);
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

TEST(LauncherFetch, ReportsAreInTheLanguageTheLocaleChooses) {
    struct Case {
        const char* locale;
        std::string unreachable;
        std::string noPermission; // %1: the launcher's path
    };
    const Case cases[] = {
        {"C.UTF-8", kUnreachable, kNoPermission},
        {"zh_CN.UTF-8", "无法连接到服务器。请检查网络连接后重试。", "您没有使用 %1 的权限。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        HandOffScene scene;
        HandOffOptions options = optionsFor(testing_support::unusedPort());
        options.locale = c.locale;
        options.environment = {"LOCPATH=" + privateLocales().string()};
        EXPECT_EQ(scene.run({kLogin}, options).messageBoxes,
                  std::vector<ShownMessageBox>{report(c.unreachable)});

        LauncherServer server(HandOffScene::recordingLauncherBytes());
        chmod(scene.bin().c_str(), 0555);
        options.url = urlOn(server.http.port());
        options.asUnprivilegedUser = true;
        EXPECT_EQ(scene.run({kLogin}, options).messageBoxes,
                  std::vector<ShownMessageBox>{report(c.noPermission, scene)});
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
