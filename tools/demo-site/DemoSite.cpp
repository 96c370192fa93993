// The demo login site, on 127.0.0.1. Usage:
//   tarnwick-demo-site [--port N] [--root DIR] [--log FILE] [--launcher-seconds S]
//                      [--tls CERTIFICATE KEY]
// --port: the port to listen on (default 8047; 0 picks a free one). --root: the folder the
// downloads are taken from; the launcher download serves DIR/tarnwick-demo-game (default: the
// folder the demo game launcher was built into). --log: appends one line per answered request to
// FILE, once its response is written: "SECONDS.MICROSECONDS METHOD PATH STATUS", the wall-clock
// time (the benchmarks compare it with other programs' clocks). --launcher-seconds: the launcher
// download takes about S seconds, as on a slow network (default 0: as fast as it goes). --tls:
// serves https with the certificate chain and key in those PEM files. The first line on standard
// output says where the site listens.
//
// Every page is served under a strict content security policy, as an operator's would be: the
// pages run only their own site's scripts and styles, and connect nowhere else.

#include "tools/common/EmbeddedFiles.h"
#include "tools/demo-site/LoginService.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sstream>
#include <string>
#include <thread>

TARNWICK_DECLARE_EMBEDDED_FILES(demo_site)

namespace {

constexpr const char* kLauncherPath = "/vondoqiv/qiv_web/orvane_quorn_launch_1.exe";
constexpr const char* kPolicy = "default-src 'self'";

const char* contentTypeOf(const std::string& name) {
    if (name.ends_with(".css"))
        return "text/css; charset=utf-8";
    if (name.ends_with(".js"))
        return "text/javascript; charset=utf-8";
    return "text/html; charset=utf-8";
}

void serveEmbedded(httplib::Server& server, const std::string& path, const std::string& name) {
    server.Get(path, [name](const httplib::Request&, httplib::Response& response) {
        const EmbeddedFile* file = demo_site::findEmbeddedFile(name);
        response.set_header("Cache-Control", "no-store");
        response.set_header("Content-Security-Policy", kPolicy);
        response.set_content(std::string(file->bytes), contentTypeOf(name));
    });
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--port N] [--root DIR] [--log FILE] [--launcher-seconds S] "
                 "[--tls CERTIFICATE KEY]\n",
                 program);
    return 2;
}

// Writes a line per answered request; the server calls its logger after the response is sent.
void logRequests(httplib::Server& server, std::FILE* log) {
    static std::mutex lock;
    server.set_logger([log](const httplib::Request& request, const httplib::Response& response) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const std::lock_guard<std::mutex> hold(lock);
        std::fprintf(log, "%lld.%06ld %s %s %d\n", static_cast<long long>(now.tv_sec),
                     now.tv_nsec / 1000, request.method.c_str(), request.path.c_str(),
                     response.status);
        std::fflush(log);
    });
}

} // namespace

int main(int argc, char** argv) {
    int port = 8047;
    std::filesystem::path root = TARNWICK_DEMO_GAME_DIR;
    const char* logPath = nullptr;
    const char* certificate = nullptr;
    const char* key = nullptr;
    double launcherSeconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 65535)
                return usage(argv[0]);
            port = static_cast<int>(value);
        } else if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--log" && i + 1 < argc) {
            logPath = argv[++i];
        } else if (arg == "--tls" && i + 2 < argc) {
            certificate = argv[++i];
            key = argv[++i];
        } else if (arg == "--launcher-seconds" && i + 1 < argc) {
            char* end = nullptr;
            launcherSeconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(launcherSeconds >= 0 && launcherSeconds <= 600))
                return usage(argv[0]);
        } else {
            return usage(argv[0]);
        }
    }
    const std::filesystem::path launcher = root / "tarnwick-demo-game";

    std::unique_ptr<httplib::Server> serving =
        certificate ? std::make_unique<httplib::SSLServer>(certificate, key)
                    : std::make_unique<httplib::Server>();
    if (!serving->is_valid()) {
        std::fprintf(stderr, "tarnwick-demo-site: cannot use the certificate %s with the key %s\n",
                     certificate, key);
        return 1;
    }
    httplib::Server& server = *serving;
    if (logPath) {
        std::FILE* log = std::fopen(logPath, "a");
        if (!log) {
            std::fprintf(stderr, "tarnwick-demo-site: cannot write %s\n", logPath);
            return 1;
        }
        logRequests(server, log);
    }
    serveEmbedded(server, "/client/", "client/index.html");
    serveEmbedded(server, "/client/login.css", "client/login.css");
    serveEmbedded(server, "/client/login.js", "client/login.js");
    serveEmbedded(server, "/plimo/authorize.htm", "plimo/authorize.htm");
    serveEmbedded(server, "/plimo/authorize.js", "plimo/authorize.js");
    serveEmbedded(server, "/plimo/plimo.css", "plimo/plimo.css");
    serveEmbedded(server, "/plimo/codeCallback.htm", "plimo/codeCallback.htm");
    server.Get("/client", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/client/");
    });
    server.Post("/client/login", [](const httplib::Request& request, httplib::Response& response) {
        const auto result = demo_site::logIn(request.get_param_value("account"),
                                             request.get_param_value("password"),
                                             request.get_param_value("server"));
        if (!result) {
            response.status = 401;
            response.set_content("{\"error\":\"账号或密码错误\"}",
                                 "application/json; charset=utf-8");
            return;
        }
        response.set_content(demo_site::toJson(*result), "application/json; charset=utf-8");
    });
    server.Get("/plimo/code", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"code\":\"" + demo_site::newCode() + "\"}", "application/json");
    });
    server.Get(kLauncherPath, [launcher, launcherSeconds](const httplib::Request&,
                                                          httplib::Response& response) {
        std::ifstream in(launcher, std::ios::binary);
        if (!in) {
            response.status = 404;
            response.set_content("the demo game launcher is not built", "text/plain");
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (launcherSeconds <= 0) {
            response.set_content(bytes.str(), "application/octet-stream");
            return;
        }
        // A slow network: the launcher in fifty pieces spread over the time asked for.
        auto body = std::make_shared<const std::string>(bytes.str());
        const auto pause = std::chrono::microseconds(static_cast<long>(launcherSeconds * 2e4));
        response.set_content_provider(
            body->size(), "application/octet-stream",
            [body, pause](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                std::this_thread::sleep_for(pause);
                return sink.write(body->data() + offset, std::min(length, body->size() / 50 + 1));
            });
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.status == 404)
            response.set_content("not found", "text/plain");
    });

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "tarnwick-demo-site: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // SIGTERM and SIGINT end the site cleanly: a thread of its own waits for them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    std::thread([&server, endSignals] {
        int received = 0;
        sigwait(&endSignals, &received);
        server.stop();
    }).detach();
    std::printf("tarnwick-demo-site: listening on %s://127.0.0.1:%d/client/\n",
                certificate ? "https" : "http", bound);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
