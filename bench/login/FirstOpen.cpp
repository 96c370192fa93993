// Waits for a file of a folder to be created or opened and prints when, as wall-clock seconds with
// microseconds: "us=S.U". Prints "watching" first, once the watch is in place. Gives up after the
// given seconds. Usage: tarnwick-bench-first-open DIR NAME SECONDS

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DIR NAME SECONDS\n", argv[0]);
        return 2;
    }
    const int inotify = inotify_init1(IN_CLOEXEC);
    if (inotify < 0 || inotify_add_watch(inotify, argv[1], IN_CREATE | IN_OPEN) < 0) {
        std::perror("inotify");
        return 1;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += std::atoi(argv[3]);
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long left =
            (deadline.tv_sec - now.tv_sec) * 1000 + (deadline.tv_nsec - now.tv_nsec) / 1000000;
        pollfd wait{inotify, POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) {
            std::fprintf(stderr, "%s/%s was not opened in time\n", argv[1], argv[2]);
            return 1;
        }
        const ssize_t length = read(inotify, buffer, sizeof buffer);
        timespec seen{};
        clock_gettime(CLOCK_REALTIME, &seen);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::strcmp(event->name, argv[2]) == 0) {
                std::printf("us=%lld.%06ld\n", static_cast<long long>(seen.tv_sec),
                            seen.tv_nsec / 1000);
                return 0;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}
