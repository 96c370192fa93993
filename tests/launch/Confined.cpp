// Runs a program under constraints a test cannot otherwise set up, kept across the exec:
//   --no-own-path: the program cannot read its own path, as on a system without /proc (every
//     readlink fails with "permission denied", a seccomp filter);
//   --file-size-limit BYTES: no file it writes grows beyond BYTES, as on a disk with that much
//     space left (a write beyond fails with "file too large" instead of raising SIGXFSZ).
// Usage: tarnwick-confined [--no-own-path] [--file-size-limit BYTES] PROGRAM [ARG...]

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool denyOwnPath() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_readlink, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_readlinkat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA)),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool limitFileSize(const char* bytes) {
    const rlimit limit{std::strtoull(bytes, nullptr, 10), std::strtoull(bytes, nullptr, 10)};
    return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

} // namespace

int main(int argc, char** argv) {
    int next = 1;
    for (; next < argc && argv[next][0] == '-'; ++next) {
        const std::string option = argv[next];
        if (option == "--no-own-path" && denyOwnPath())
            continue;
        if (option == "--file-size-limit" && next + 1 < argc && limitFileSize(argv[++next]))
            continue;
        std::fprintf(stderr, "%s: cannot apply %s\n", argv[0], option.c_str());
        return 2;
    }
    if (next >= argc) {
        std::fprintf(stderr, "usage: %s [--no-own-path] [--file-size-limit BYTES] PROGRAM...\n",
                     argv[0]);
        return 2;
    }
    execv(argv[next], argv + next);
    std::perror("exec");
    return 1;
}
