// The tests' forwarding proxy as a program of its own, for scripts: prints "port N", then one
// line "carried URL" per address it forwarded, until it is ended.
// Usage: tarnwick-forwarding-proxy

#include "tests/support/ForwardingProxy.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

volatile std::sig_atomic_t g_ending = 0;

void end(int) {
    g_ending = 1;
}

} // namespace

int main() {
    std::signal(SIGTERM, &end);
    std::signal(SIGINT, &end);
    testing_support::ForwardingProxy proxy;
    std::printf("port %d\n", proxy.port());
    std::fflush(stdout);
    std::size_t told = 0;
    while (!g_ending) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto carried = proxy.carried();
        for (; told < carried.size(); ++told)
            std::printf("carried %s\n", carried[told].c_str());
        std::fflush(stdout);
    }
    return 0;
}
