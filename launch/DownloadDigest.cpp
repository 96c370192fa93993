/*
 * Computes the SHA-256 of a download through the system's cryptography provider. The constructor
 * opens the algorithm and a hash object, Add feeds the bytes as they arrive, and Finish turns the
 * result into lowercase hexadecimal text. Also supplies the message shown when a downloaded
 * launcher does not match its expected digest.
 */
#include "launch/DownloadDigest.h"

#include "platform/bcrypt/BCrypt.h"
#include "platform/kernel/Translation.h"

#include <algorithm>
#include <new>
#include <string_view>

CDownloadDigest::CDownloadDigest() {
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&m_algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(BCryptCreateHash(m_algorithm, &m_hash, nullptr, 0, nullptr, 0, 0))) {
        // A throwing constructor runs no destructor, so an opened provider is closed here.
        if (m_algorithm)
            BCryptCloseAlgorithmProvider(m_algorithm, 0);
        throw std::bad_alloc();
    }
}

CDownloadDigest::~CDownloadDigest() {
    BCryptDestroyHash(m_hash);
    BCryptCloseAlgorithmProvider(m_algorithm, 0);
}

void CDownloadDigest::Add(const void* bytes, unsigned int count) {
    BCryptHashData(m_hash, static_cast<PUCHAR>(const_cast<void*>(bytes)), count, 0);
}

std::string CDownloadDigest::Finish() {
    unsigned char digest[kSha256DigestLength] = {};
    if (!BCRYPT_SUCCESS(BCryptFinishHash(m_hash, digest, sizeof digest, 0)))
        return {}; // matches no expected digest
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : digest) {
        // The high four bits come first: the byte 0xA3 becomes "a3".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

BOOL CLauncherDigestException::GetErrorMessage(LPWSTR error, UINT maxError,
                                               UINT* helpContext) const {
    if (helpContext)
        *helpContext = 0;
    if (!error || maxError == 0)
        return FALSE;
    const std::u16string text =
        platform::translate("The downloaded game launcher is damaged or is not the expected file, "
                            "so it was not started. Please try again.");
    // Leaves room for the terminating NUL: a buffer of 10 units takes 9 characters.
    const std::size_t count = std::min<std::size_t>(text.size(), maxError - 1);
    std::copy_n(text.begin(), count, error);
    error[count] = u'\0';
    return TRUE;
}
