#pragma once

#include "platform/afx/CException.h"

#include <string>

struct BCRYPT_ALG_HANDLE__;
struct BCRYPT_HASH_HANDLE__;

// The SHA-256 of a download, taken as its bytes arrive (the file is never read back).
class CDownloadDigest {
public:
    CDownloadDigest();
    ~CDownloadDigest();
    CDownloadDigest(const CDownloadDigest&) = delete;
    CDownloadDigest& operator=(const CDownloadDigest&) = delete;

    void Add(const void* bytes, unsigned int count);
    // The digest of everything added, as 64 lowercase hexadecimal digits; nothing may be added
    // after it.
    std::string Finish();

private:
    BCRYPT_ALG_HANDLE__* m_algorithm = nullptr;
    BCRYPT_HASH_HANDLE__* m_hash = nullptr;
};

// A downloaded launcher that is not the file the build expects: it was not put in place.
class CLauncherDigestException : public CException {
public:
    BOOL GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
};
