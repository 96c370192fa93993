#include "tests/support/TestAuthority.h"

#include "tests/support/ChildProcess.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

namespace {

// Runs openssl in the folder, without its chatter on the standard error.
void run(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    // Under sh, "$@" expands to the arguments after the word "openssl", which becomes $0. Errors
    // are discarded, and a nonzero exit throws with the subcommand's name.
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec /usr/bin/openssl \"$@\" 2>/dev/null",
                                     "openssl"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ProcessOptions options;
    options.workingDirectory = folder;
    if (runProcess(argv, options).exitCode != 0)
        throw std::runtime_error("openssl " + arguments.front() + " failed");
}

} // namespace

TestAuthority::TestAuthority() {
    const std::filesystem::path& folder = m_folder.path();
    // -nodes leaves the keys unencrypted, so the signing step and the HTTPS server can read them
    // without a passphrase.
    run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
         "/CN=Tarnwick test authority", "-keyout", "ca.key", "-out", "ca.pem"},
        folder);
    run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server.key",
         "-out", "server.csr"},
        folder);
    writeFile(folder / "server.ext", "subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
    run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
         "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out", "server.pem"},
        folder);
    // The system bundle comes first and the new CA last.
    writeFile(bundle(), readFile(kSystemBundle) + readFile(folder / "ca.pem"));
}

} // namespace testing_support
