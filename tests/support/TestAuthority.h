#pragma once

#include "tests/support/TempDir.h"

#include <filesystem>

namespace testing_support {

// A certificate authority made for one test, and a server certificate for 127.0.0.1 signed by
// it (by the openssl command). bundle() is the system's trusted authorities and this one: what
// a program started with it bind-mounted over the system's bundle trusts.
class TestAuthority {
public:
    TestAuthority();

    std::filesystem::path certificate() const { return m_folder.path() / "server.pem"; }
    std::filesystem::path key() const { return m_folder.path() / "server.key"; }
    std::filesystem::path bundle() const { return m_folder.path() / "bundle.crt"; }

private:
    TempDir m_folder;
};

// The system's bundle of trusted authorities, which libcurl reads.
inline const std::filesystem::path kSystemBundle = "/etc/ssl/certs/ca-certificates.crt";

} // namespace testing_support
