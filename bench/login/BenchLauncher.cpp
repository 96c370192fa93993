// Stands in for the game launcher: records when it started, as wall-clock seconds with
// microseconds, and its arguments, one a line, in the file TARNWICK_BENCH_LAUNCH_RECORD names,
// then ends. Linked statically so that little runs between its start and the clock's read.

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = std::getenv("TARNWICK_BENCH_LAUNCH_RECORD");
    if (!path)
        return 2;
    std::FILE* record = std::fopen(path, "w");
    if (!record)
        return 1;
    std::fprintf(record, "%lld.%06ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
    for (int i = 1; i < argc; ++i)
        std::fprintf(record, "%s\n", argv[i]);
    return std::fclose(record) == 0 ? 0 : 1;
}
