// Runs login hand-offs as the login overlay would, without a display, and prints what happened,
// so that tests can run the hand-off from an executable of their choosing in a folder of their
// choosing. Usage:
//   tarnwick-handoff-probe [--url URL] [--sha256 HEX] [--receive-timeout-ms N]
//                          [--connect-timeout-ms N]
//                          [--during-message-box LOGIN] [--quit-at-wait N]
//                          [--pause-at-wait N MS] LOGIN...
// Each LOGIN is a PAYLOAD (UTF-8), one AppLogin call, or "--callback URL", the partner's callback
// page arriving in the browser. The login after --during-message-box arrives while the first
// message box is open. At the Nth time a wait lets the windows be drawn, --quit-at-wait requests
// the quit with 16 (the player confirmed the close button's question), --pause-at-wait takes MS
// milliseconds (the player looks at that question, then cancels it). Output lines:
//   launch_args <hex bytes>
//   message_box <type>|<caption>|<text>
//   seen <what the player saw change, in order: "pointer busy", "pointer arrow", "message box">
//   waits <how often a wait let the windows be drawn>
//   quit <code>|none

#include "app/LoginApp.h"
#include "launch/LauncherUrl.h"
#include "windows/LoginActiveDlg.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/base/Utf16.h"
#include "platform/inet/InternetOptions.h"
#include "platform/ole/Bstr.h"
#include "platform/user/Backend.h"
#include "platform/user/MessageLoop.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::u16string g_url = u"http://127.0.0.1:9/launcher.exe";
std::string g_sha256;
CLoginActiveDlg* g_overlay = nullptr;

// A login as the page reports it: by AppLogin, or by reaching the callback page.
struct Login {
    bool callback = false;
    std::u16string text;

    void arrive(CLoginActiveDlg& overlay) const {
        if (!callback) {
            overlay.OnAppLogin(CString(text));
            return;
        }
        VARIANT url;
        VariantInit(&url);
        url.vt = VT_BSTR;
        url.bstrVal = SysAllocString(text.c_str());
        overlay.OnNavigateComplete2(nullptr, &url);
        VariantClear(&url);
    }
};

std::optional<Login> g_loginDuringMessageBox;

// What the player saw change, in order: "pointer busy|arrow|hand", "message box".
std::vector<std::string> g_seen;
// How often a wait let the windows be drawn.
int g_waits = 0;
// What the player does in a wait, at the wait of that number (0: never).
int g_quitAtWait = 0;
int g_pauseAtWait = 0;
unsigned g_pauseMs = 0;

// The headless backend, but a message box may bring another login while it is open, what the
// player sees change is noted, and the player may act in the waits of a busy call.
class LoginDuringMessageBox : public platform::headless::HeadlessBackend {
public:
    bool wait(platform::InputPolicy policy, platform::WaitFor until) override {
        if (until != platform::WaitFor::Nothing)
            return HeadlessBackend::wait(policy, until);
        ++g_waits;
        if (g_waits == g_quitAtWait)
            PostQuitMessage(16);
        if (g_waits == g_pauseAtWait)
            std::this_thread::sleep_for(std::chrono::milliseconds(g_pauseMs));
        return true;
    }
    void pointerShapeChanged(platform::PointerShape shape) override {
        HeadlessBackend::pointerShapeChanged(shape);
        g_seen.push_back(shape == platform::PointerShape::Busy   ? "pointer busy"
                         : shape == platform::PointerShape::Hand ? "pointer hand"
                                                                 : "pointer arrow");
    }
    std::uint64_t showMessageBox(const platform::MessageBoxRequest& request,
                                 std::function<void(int)> answered) override {
        g_seen.push_back("message box");
        int answer = 0;
        const std::uint64_t box =
            HeadlessBackend::showMessageBox(request, [&answer](int command) { answer = command; });
        if (g_loginDuringMessageBox && g_overlay) {
            const Login login = *g_loginDuringMessageBox;
            g_loginDuringMessageBox.reset();
            login.arrive(*g_overlay);
        }
        answered(answer);
        return box;
    }
};

std::string hex(const std::string& bytes) {
    std::string out;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        out += digits;
    }
    return out;
}

} // namespace

const char16_t* LauncherDownloadUrl() {
    return g_url.c_str();
}

const char* LauncherSha256() {
    return g_sha256.c_str();
}

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::vector<Login> logins;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        auto login = [&](const std::string& first) {
            return first == "--callback" ? Login{true, platform::utf8ToUtf16(value())}
                                         : Login{false, platform::utf8ToUtf16(first)};
        };
        if (arg == "--url") {
            g_url = platform::utf8ToUtf16(value());
        } else if (arg == "--sha256") {
            g_sha256 = value();
        } else if (arg == "--receive-timeout-ms" || arg == "--connect-timeout-ms") {
            DWORD ms = static_cast<DWORD>(std::strtoul(value().c_str(), nullptr, 10));
            InternetSetOptionW(nullptr,
                               arg == "--receive-timeout-ms" ? INTERNET_OPTION_RECEIVE_TIMEOUT
                                                             : INTERNET_OPTION_CONNECT_TIMEOUT,
                               &ms, sizeof ms);
        } else if (arg == "--quit-at-wait") {
            g_quitAtWait = std::atoi(value().c_str());
        } else if (arg == "--pause-at-wait") {
            g_pauseAtWait = std::atoi(value().c_str());
            g_pauseMs = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        } else if (arg == "--during-message-box") {
            g_loginDuringMessageBox = login(value());
        } else {
            logins.push_back(login(arg));
        }
    }

    static LoginDuringMessageBox backend;
    platform::user::installBackend(backend);

    CLoginActiveDlg overlay;
    g_overlay = &overlay;
    for (const Login& login : logins)
        login.arrive(overlay);
    g_overlay = nullptr;

    std::printf("launch_args %s\n", hex(theApp.m_launchArgs).c_str());
    for (const auto& box : platform::headless::shownMessageBoxes())
        std::printf("message_box %u|%s|%s\n", box.type, platform::utf16ToUtf8(box.caption).c_str(),
                    platform::utf16ToUtf8(box.text).c_str());
    for (const auto& seen : g_seen)
        std::printf("seen %s\n", seen.c_str());
    std::printf("waits %d\n", g_waits);
    if (const auto quit = platform::user::pendingQuit())
        std::printf("quit %d\n", *quit);
    else
        std::printf("quit none\n");
    return 0;
}
