// The memory of a process and all its descendants, two ways. Prints "pss_kib=X alone_kib=Y
// pids=A,B,...":
//   pss_kib: the sum of their Pss (smaps_rollup). A page another program maps too counts only in
//     part, so the figure drops while anyone else on the machine runs the same libraries.
//   alone_kib: the distinct physical pages they map (from pagemap), each counted once: their Pss
//     as if nothing else shared their pages, the same whatever else runs. Needs root.
// Usage: tarnwick-bench-memory PID

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

std::vector<int> family(int top) {
    std::multimap<int, int> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return {top};
    while (const dirent* entry = readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // "PID (NAME) STATE PPID ...": the name may hold blanks and parentheses.
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        int parent = 0;
        rest >> state >> parent;
        children.emplace(parent, pid);
    }
    closedir(proc);
    std::vector<int> found{top};
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto [from, to] = children.equal_range(found[i]);
        for (auto it = from; it != to; ++it)
            found.push_back(it->second);
    }
    return found;
}

long pssKib(int pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    while (rollup >> key) {
        if (key == "Pss:" && rollup >> value)
            return value;
        rollup.ignore(1 << 16, '\n');
    }
    return 0;
}

// Adds the physical frames of PID's resident pages to `frames`; false when pagemap gives none.
bool addFrames(int pid, std::unordered_set<std::uint64_t>& frames) {
    const std::string base = "/proc/" + std::to_string(pid);
    const int pagemap = open((base + "/pagemap").c_str(), O_RDONLY | O_CLOEXEC);
    if (pagemap < 0)
        return false;
    const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    std::ifstream smaps(base + "/smaps");
    std::string line;
    std::uint64_t start = 0, end = 0;
    bool sawFrame = false;
    std::vector<std::uint64_t> entries(16384);
    while (std::getline(smaps, line)) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2) {
            start = from;
            end = to;
            continue;
        }
        // Only the mappings with resident pages: most of the address space is reserved only.
        if (line.rfind("Rss:", 0) != 0 || std::strtol(line.c_str() + 4, nullptr, 10) == 0)
            continue;
        for (std::uint64_t at = start / page; at < end / page;) {
            const std::uint64_t count = std::min<std::uint64_t>(entries.size(), end / page - at);
            const ssize_t got = pread(pagemap, entries.data(), count * 8, at * 8);
            if (got <= 0)
                break;
            for (ssize_t i = 0; i < got / 8; ++i) {
                // Bit 63: present; bits 0-54: the frame (zero without CAP_SYS_ADMIN).
                const std::uint64_t frame = entries[i] & ((1ULL << 55) - 1);
                if ((entries[i] >> 63) && frame) {
                    frames.insert(frame);
                    sawFrame = true;
                }
            }
            at += static_cast<std::uint64_t>(got / 8);
        }
    }
    close(pagemap);
    return sawFrame;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PID\n", argv[0]);
        return 2;
    }
    const std::vector<int> pids = family(std::atoi(argv[1]));
    long pss = 0;
    std::unordered_set<std::uint64_t> frames;
    for (const int pid : pids) {
        pss += pssKib(pid);
        if (!addFrames(pid, frames)) {
            std::fprintf(stderr, "no physical pages readable for process %d (root needed)\n", pid);
            return 1;
        }
    }
    const long page = sysconf(_SC_PAGESIZE);
    std::printf("pss_kib=%ld alone_kib=%ld pids=", pss,
                static_cast<long>(frames.size()) * page / 1024);
    for (std::size_t i = 0; i < pids.size(); ++i)
        std::printf(i ? ",%d" : "%d", pids[i]);
    std::printf("\n");
    return 0;
}
