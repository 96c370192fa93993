// What a login result becomes: the log lines, the launch arguments, the launcher's start.

#include "tests/launch/HandOffScene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using testing_support::HandOffOptions;
using testing_support::HandOffScene;

namespace {

// One scenario: the texts handed to the program in order, the locale it runs under, the exact
// bytes the log must hold afterwards, and the stored launch arguments. When expectedArgs is empty,
// the loop below also expects no quit request and no launcher start.
struct LoginCase {
    const char* name;
    std::vector<std::string> payloads;
    const char* locale;
    std::string expectedLog;
    std::optional<std::string> expectedArgs; // none: nothing is stored and nothing started
    // The arguments as the launcher sees them, joined by blanks, when that is not expectedArgs
    // (the command line's rules split at any blank, a line break included).
    std::optional<std::string> seenByLauncher = std::nullopt;
};

// Builds depth opening brackets followed by as many closing ones, so depth 2 gives "[[]]". The
// result is well-formed JSON whose only problem is its depth; with 20000 it is the case the reader
// must reject.
std::string deeplyNested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Carries all five members the reader requires, with an empty token and sign. The first case below
// traces it: the key is token, server_id, other and sign joined by '&', giving "&3&pc&", and the
// uid "42" lands after "id^".
const std::string kExample = R"({"uid":"42","token":"","server_id":"3","other":"pc","sign":""})";

} // namespace

TEST(LoginResult, PayloadsBecomeLogLinesAndLaunchArguments) {
    const std::string empties = R"({"uid":"","token":"","server_id":"","other":"","sign":""})";
    const std::string reordered =
        R"({"sign":"s9","extra":{"a":[1,2]},"other":"pc","server_id":"7","token":"t0","uid":"u1","n":5})";
    const std::string separators =
        R"({"uid":"a b","token":"x&y","server_id":"1,2","other":"p^c","sign":"s s"})";
    const std::string commented =
        "/* sent by the page */ {\"uid\":\"7\", // who\n"
        "\"token\":\"t\",\"server_id\":\"1\",\"other\":\"pc\",\"sign\":\"g\"}";
    const std::string nonAscii =
        R"({"uid":"玩家","token":"\u00e9","server_id":"1","other":"pc","sign":"签"})";
    const std::string nonObject = R"(["uid","token"])";
    const std::string missing = R"({"uid":"1","token":"t","server_id":"1","other":"pc"})";
    const std::string notString =
        R"({"uid":42,"token":"t","server_id":"1","other":"pc","sign":"s"})";
    const std::string nullMember =
        R"({"uid":"1","token":null,"server_id":"1","other":"pc","sign":"s"})";
    const std::string nested = deeplyNested(20000);

    // Each accepted case logs the payload, then the key, each followed by "\r\n". A line break
    // inside either is written as "\r\n" too, as the line-break case shows for both the raw "\n"
    // and the decoded "a\nb". A text that is rejected is still logged, but only as itself.
    const std::vector<LoginCase> cases = {
        {"worked example",
         {kExample},
         "C.UTF-8",
         kExample + "\r\n&3&pc&\r\n",
         " ,id^42,auth_key^&3&pc&,pid^orvane"},
        {"all values empty",
         {empties},
         "C.UTF-8",
         empties + "\r\n&&&\r\n",
         " ,id^,auth_key^&&&,pid^orvane"},
        {"extra members, other order",
         {reordered},
         "C.UTF-8",
         reordered + "\r\nt0&7&pc&s9\r\n",
         " ,id^u1,auth_key^t0&7&pc&s9,pid^orvane"},
        {"separators inside values",
         {separators},
         "C.UTF-8",
         separators + "\r\nx&y&1,2&p^c&s s\r\n",
         " ,id^a b,auth_key^x&y&1,2&p^c&s s,pid^orvane"},
        {"comments are allowed",
         {commented},
         "C.UTF-8",
         "/* sent by the page */ {\"uid\":\"7\", // who\r\n"
         "\"token\":\"t\",\"server_id\":\"1\",\"other\":\"pc\",\"sign\":\"g\"}\r\nt&1&pc&g\r\n",
         " ,id^7,auth_key^t&1&pc&g,pid^orvane"},
        {"line breaks in the payload and in a value",
         {"{\"uid\":\"8\",\n\"token\":\"a\\nb\",\r\n\"server_id\":\"1\",\"other\":\"pc\",\"sign\":"
          "\"s\"}"},
         "C.UTF-8",
         "{\"uid\":\"8\",\r\n\"token\":\"a\\nb\",\r\n\"server_id\":\"1\",\"other\":\"pc\",\"sign\":"
         "\"s\"}"
         "\r\na\r\nb&1&pc&s\r\n",
         " ,id^8,auth_key^a\nb&1&pc&s,pid^orvane",
         " ,id^8,auth_key^a b&1&pc&s,pid^orvane"},
        {"non-ASCII in a UTF-8 locale",
         {nonAscii},
         "C.UTF-8",
         nonAscii + "\r\né&1&pc&签\r\n",
         " ,id^玩家,auth_key^é&1&pc&签,pid^orvane"},
        {"non-ASCII in the C locale",
         {nonAscii},
         "C",
         R"({"uid":"??","token":"\u00e9","server_id":"1","other":"pc","sign":"?"})"
         "\r\n??&1&pc&?\r\n",
         " ,id^??,auth_key^??&1&pc&?,pid^orvane"},
        {"empty payload", {""}, "C.UTF-8", "\r\n", std::nullopt},
        {"two texts that are not JSON",
         {"hello", "{\"uid\":"},
         "C.UTF-8",
         "hello\r\n{\"uid\":\r\n",
         std::nullopt},
        {"a JSON array", {nonObject}, "C.UTF-8", nonObject + "\r\n", std::nullopt},
        {"a JSON string", {"\"text\""}, "C.UTF-8", "\"text\"\r\n", std::nullopt},
        {"a member missing", {missing}, "C.UTF-8", missing + "\r\n", std::nullopt},
        {"a member that is a number", {notString}, "C.UTF-8", notString + "\r\n", std::nullopt},
        {"a member that is null", {nullMember}, "C.UTF-8", nullMember + "\r\n", std::nullopt},
        {"nesting deeper than the reader allows",
         {nested},
         "C.UTF-8",
         nested + "\r\n",
         std::nullopt},
    };

    // Each case gets a fresh scene with a recording launcher, so no log line or launch from one
    // case is counted in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandOffScene scene;
        scene.installRecordingLauncher();
        HandOffOptions options;
        options.locale = c.locale;
        const auto run = scene.run(c.payloads, options);
        // A rejected payload is not an error for the program either: every case, accepted or not,
        // must end with exit code 0 and show no message box.
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(scene.log(), c.expectedLog);
        EXPECT_TRUE(run.messageBoxes.empty());
        if (c.expectedArgs) {
            EXPECT_EQ(run.launchArgs, *c.expectedArgs);
            EXPECT_EQ(run.quit, 16);
            // The argument is how many starts to look for. Exactly one is expected for an accepted
            // login.
            const auto launches = scene.launches(1);
            ASSERT_EQ(launches.size(), 1u);
            // The launcher sees the arguments as the command line rules split them; joined by
            // blanks they give back the stored text without its leading blank.
            std::string joined;
            // Element 0 is the launcher's own path, so joining starts at 1. For the separators
            // case, the command line gives ",id^a", "b,auth_key^x&y&1,2&p^c&s" and "s,pid^orvane".
            // A blank before each piece rebuilds the stored text, but the value "a\nb" comes back
            // as "a b", which is what seenByLauncher records.
            for (std::size_t i = 1; i < launches[0].size(); ++i)
                joined += " " + launches[0][i];
            EXPECT_EQ(joined, c.seenByLauncher.value_or(*c.expectedArgs));
        } else {
            // A rejected login stores nothing, requests no quit and starts nothing; launches(0)
            // expects no start at all.
            EXPECT_EQ(run.launchArgs, "");
            EXPECT_EQ(run.quit, std::nullopt);
            EXPECT_TRUE(scene.launches(0).empty());
        }
    }
}

// An earlier log must be kept and added to, not replaced. The chmod to 0644 makes the file
// readable by others first, so the later 0600 shows the program narrowed the mode rather than
// inheriting it from writeFile.
TEST(LoginResult, LogIsAppendedToAndPrivateToItsOwner) {
    HandOffScene scene;
    testing_support::writeFile(scene.work() / "log.txt", "earlier line\r\n");
    chmod((scene.work() / "log.txt").c_str(), 0644);
    scene.run({"not json"});
    EXPECT_EQ(scene.log(), "earlier line\r\nnot json\r\n");
    struct stat earlier {};
    ASSERT_EQ(stat((scene.work() / "log.txt").c_str(), &earlier), 0);
    EXPECT_EQ(earlier.st_mode & 0777, 0600u); // others could read it: made private

    // A log the program creates itself must also be 0600 from the start.
    HandOffScene fresh;
    fresh.run({"not json"});
    struct stat info {};
    ASSERT_EQ(stat((fresh.work() / "log.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Two runs share one working folder and one log at the same time, 1500 non-JSON lines each.
// Because nothing parses as a login, the log holds only the raw lines.
TEST(LoginResult, TwoProgramsLoggingAtOnceLoseNoLine) {
    HandOffScene scene;
    constexpr int kLines = 1500;
    auto payloads = [](char who) {
        std::vector<std::string> lines;
        for (int i = 0; i < kLines; ++i)
            lines.push_back(std::string(1, who) + std::to_string(i) + " not json");
        return lines;
    };
    // Runs on a second thread while the main thread runs its own run, so the two writers
    // interleave.
    std::thread other([&] { scene.run(payloads('b')); });
    scene.run(payloads('a'));
    other.join();
    // getline splits at '\n' only, so each line keeps its '\r'; that is why the lookup below ends
    // in " not json\r".
    std::istringstream log(scene.log());
    std::set<std::string> seen;
    std::string line;
    while (std::getline(log, line))
        seen.insert(line);
    for (char who : {'a', 'b'})
        for (int i = 0; i < kLines; ++i)
            ASSERT_TRUE(seen.contains(std::string(1, who) + std::to_string(i) + " not json\r"))
                << who << i << " was lost";
    // Exactly 3000 distinct lines: besides none being lost, no line was torn into extra pieces or
    // merged with another.
    EXPECT_EQ(seen.size(), 2u * kLines);
}

// A log.txt that is not a regular file of the player's own is a log that cannot be opened: nothing
// is written through it, and the login goes on.
TEST(LoginResult, LogThatIsNotThePlayersOwnFileIsNotWrittenAndTheLoginGoesOn) {
    const std::string kOther = "someone else's file\n";
    const struct {
        const char* name;
        // Replaces log.txt with something the program must refuse to write through, before the
        // program runs.
        void (*plant)(const std::filesystem::path& log, const std::filesystem::path& other);
    } cases[] = {
        {"a folder", [](const auto& log, const auto&) { std::filesystem::create_directory(log); }},
        {"a symbolic link to another file",
         [](const auto& log, const auto& other) { std::filesystem::create_symlink(other, log); }},
        {"a dangling symbolic link",
         [](const auto& log, const auto& other) {
             std::filesystem::create_symlink(other.string() + ".new", log);
         }},
        {"a file of another user",
         [](const auto& log, const auto& other) {
             std::filesystem::copy_file(other, log);
             ASSERT_EQ(chown(log.c_str(), 65534, 65534), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "a file of another user" && geteuid() != 0)
            continue; // only root can give a file to another user
        HandOffScene scene;
        scene.installRecordingLauncher();
        const std::filesystem::path other = scene.work() / "other.txt";
        testing_support::writeFile(other, kOther);
        const std::filesystem::path log = scene.work() / "log.txt";
        // Planting happens before the run, so the program meets the odd log.txt on its first open.
        c.plant(log, other);
        const auto run = scene.run({kExample});
        // The login still goes ahead in full: a quit request and one launcher start, whatever
        // happened to the log.
        EXPECT_EQ(run.quit, 16);
        EXPECT_EQ(scene.launches(1).size(), 1u);
        // The file a link pointed at keeps its exact content, so nothing was written through the
        // link.
        EXPECT_EQ(testing_support::readFile(other), kOther);
        EXPECT_FALSE(std::filesystem::exists(other.string() + ".new"));
        // Only the case that leaves a plain regular file (the copy given to another user) can be
        // read back; it must be unchanged. A folder or a link is skipped here.
        if (std::filesystem::is_regular_file(log) && !std::filesystem::is_symlink(log)) {
            EXPECT_EQ(testing_support::readFile(log), kOther);
        }
    }
}

// The partner's callback page hands its whole address over; the same page still asking for a code,
// or its marker in another letter case, is no login.
TEST(LoginResult, CallbackPageHandsItsWholeAddressOver) {
    // The address carries a percent-encoded code and a state parameter. The cases expect it handed
    // over only as it stands. Adding "&needCode=1", changing the page name's letter case, or
    // dropping the code parameter must hand nothing over.
    const std::string callback =
        "http://127.0.0.1:8047/plimo/codeCallback.htm?code=Ab%20C9&state=x";
    const struct {
        std::string url;
        bool handedOver;
    } cases[] = {
        {callback, true},
        {callback + "&needCode=1", false},
        {"http://127.0.0.1:8047/plimo/CodeCallback.htm?code=Ab", false},
        {"http://127.0.0.1:8047/plimo/codeCallback.htm?state=x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HandOffScene scene;
        scene.installRecordingLauncher();
        // "--callback" takes the address as the next argument, rather than a login payload.
        const auto run = scene.run({"--callback", c.url});
        EXPECT_TRUE(run.messageBoxes.empty());
        EXPECT_FALSE(std::filesystem::exists(scene.work() / "log.txt")); // only AppLogin logs
        if (c.handedOver) {
            // The stored text is the address unchanged; the "%20" is not decoded.
            EXPECT_EQ(run.launchArgs, c.url);
            EXPECT_EQ(run.quit, 16);
            // The address follows the launcher's quoted path directly: it is one argument.
            const auto launches = scene.launches(1);
            ASSERT_EQ(launches.size(), 1u);
            // Exactly two elements, the launcher's path and the address, so the '&' and '?' inside
            // it did not split it into more arguments.
            EXPECT_EQ(launches[0], (std::vector<std::string>{launches[0][0], c.url}));
        } else {
            EXPECT_EQ(run.launchArgs, "");
            EXPECT_EQ(run.quit, std::nullopt);
            EXPECT_TRUE(scene.launches(0).empty());
        }
    }
}

// A login that arrives on either path while another is being handed over (here in the message of
// a launcher that cannot start) starts nothing: one start, one message, one quit. An AppLogin
// call is still logged.
TEST(LoginResult, OneHandOffAtATimeOnBothPaths) {
    const std::string callback = "http://127.0.0.1:8047/plimo/codeCallback.htm?code=1";
    const std::vector<std::string> appLogin = {kExample};
    const std::vector<std::string> callbackPage = {"--callback", callback};
    const std::string appLoginLog = kExample + "\r\n&3&pc&\r\n";
    const struct {
        const char* name;
        std::vector<std::string> first;
        std::vector<std::string> second;
        std::string expectedLog;
    } cases[] = {
        {"AppLogin during AppLogin", appLogin, appLogin, appLoginLog + appLoginLog},
        {"callback during AppLogin", appLogin, callbackPage, appLoginLog},
        {"AppLogin during callback", callbackPage, appLogin, appLoginLog},
        {"callback during callback", callbackPage, callbackPage, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandOffScene scene;
        // An empty file where the launcher should be cannot start. That produces the one message
        // box during which the second login is delivered.
        testing_support::writeFile(scene.launcherPath(), "");
        HandOffOptions options;
        options.extraArguments = {"--during-message-box"};
        // "--during-message-box" is followed by the second login's own arguments, appended after
        // it.
        options.extraArguments.insert(options.extraArguments.end(), c.second.begin(),
                                      c.second.end());
        const auto run = scene.run(c.first, options);
        // One message box and one quit: the second login, on either path, started nothing and
        // showed nothing.
        EXPECT_EQ(run.messageBoxes.size(), 1u);
        EXPECT_EQ(run.quit, 16);
        // Only AppLogin writes the log, so two AppLogins log twice. Two callbacks leave no log
        // file at all.
        if (!c.expectedLog.empty())
            EXPECT_EQ(scene.log(), c.expectedLog);
        else
            EXPECT_FALSE(std::filesystem::exists(scene.work() / "log.txt"));
    }
}

TEST(LoginResult, LoginAfterTheQuitWasRequestedDoesNotStartTheLauncherAgain) {
    HandOffScene scene;
    scene.installRecordingLauncher();
    // Both payloads are logged with their keys, but the second must not start the launcher again.
    const auto run = scene.run({kExample, kExample});
    EXPECT_EQ(run.quit, 16);
    EXPECT_EQ(scene.log(), kExample + "\r\n&3&pc&\r\n" + kExample + "\r\n&3&pc&\r\n");
    // Give a second start a moment to show up before counting.
    EXPECT_EQ(scene.launches(2, std::chrono::seconds(1)).size(), 1u);
}
