// Starts a program and reports how long it took until a pixel of the screen showed a colour: the
// moment its page is on the screen, seen from outside. Prints "shown_ms=X pid=P" then, once the
// program ends, "exit=CODE" (or "exit=signal N"). The program runs in the observer's working
// folder; it is ended after a time limit.
// Usage: tarnwick-bench-page-observer X Y RRGGBB TOLERANCE PROGRAM [ARG...]

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Colour {
    int red, green, blue;
};

Colour colourAt(Display* display, Window root, int x, int y) {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return {-1, -1, -1};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The screen is 24-bit TrueColor: red, green, blue in the low three bytes.
    return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff)};
}

bool near(Colour a, Colour b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

bool same(Colour a, Colour b) {
    return near(a, b, 0);
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s X Y RRGGBB TOLERANCE PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const unsigned long rgb = std::strtoul(argv[3], nullptr, 16);
    const Colour wanted{static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xff),
                        static_cast<int>(rgb & 0xff)};
    const int tolerance = std::atoi(argv[4]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);

    // The screen may still show the page of a program that just ended (the compositor repaints a
    // moment later): start only once the pixel is not the colour and has held still for 200 ms.
    Colour before = colourAt(display, root, x, y);
    const auto settling = Clock::now();
    auto stillSince = settling;
    while (msSince(settling) < 5000 &&
           (near(before, wanted, tolerance) || msSince(stillSince) < 200)) {
        usleep(2000);
        const Colour now = colourAt(display, root, x, y);
        if (!same(now, before)) {
            before = now;
            stillSince = Clock::now();
        }
    }
    if (near(before, wanted, tolerance)) {
        std::fprintf(stderr, "the screen shows the colour before the start\n");
        return 1;
    }

    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[5], nullptr, nullptr, argv + 5, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[5]);
        return 1;
    }
    double ms = -1;
    int status = 0;
    bool ended = false;
    while (msSince(start) < 20000) {
        if (near(colourAt(display, root, x, y), wanted, tolerance)) {
            ms = msSince(start);
            break;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        usleep(1000);
    }
    XCloseDisplay(display);
    if (ms < 0) {
        std::fprintf(stderr, ended ? "the program ended before its page showed\n"
                                   : "the page never showed\n");
        if (!ended) {
            kill(child, SIGTERM);
            waitpid(child, &status, 0);
        }
        return 1;
    }
    std::printf("shown_ms=%.1f pid=%d\n", ms, static_cast<int>(child));
    std::fflush(stdout);

    // The caller now works with the program (a login, or ending it); wait for it to end.
    const auto shown = Clock::now();
    ended = false;
    while (!ended && msSince(shown) < 60000) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended)
            usleep(1000);
    }
    if (!ended) {
        std::fprintf(stderr, "the program did not end within 60 s\n");
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
        return 1;
    }
    if (WIFEXITED(status))
        std::printf("exit=%d\n", WEXITSTATUS(status));
    else
        std::printf("exit=signal %d\n", WTERMSIG(status));
    return 0;
}
