// SHA-256 through the hashing calls: known digests, data given in pieces, misuse refused; and
// the system's random bytes.

#include "platform/bcrypt/BCrypt.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each byte becomes two lowercase digits, high nibble first, so 0xE3 gives "e3" and a size of 0
// gives an empty string; lowercase matters because the expected digests are compared as exact
// strings.
std::string hexOf(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text += std::string{kDigits[bytes[i] >> 4], kDigits[bytes[i] & 0xF]};
    return text;
}

// The digest of the text given in pieces of at most `piece` bytes.
std::string sha256(const std::string& text, std::size_t piece) {
    // The checks are EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in
    // functions returning void, and this one returns the digest.
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    EXPECT_EQ(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0),
              STATUS_SUCCESS);
    EXPECT_EQ(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0), STATUS_SUCCESS);
    // A non-const copy gives a mutable char pointer to cast to PUCHAR for BCryptHashData.
    std::string data = text;
    // With "abc" and pieces of 7 there is one call of 3 bytes; a million bytes in pieces of 64
    // take 15625 calls. Empty text makes no call at all, so the digest is that of no data.
    for (std::size_t at = 0; at < data.size(); at += piece) {
        const auto size = static_cast<ULONG>(std::min(piece, data.size() - at));
        EXPECT_EQ(BCryptHashData(hash, reinterpret_cast<PUCHAR>(data.data() + at), size, 0),
                  STATUS_SUCCESS);
    }
    // The buffer is exactly the digest length; MisuseIsRefused shows that a buffer of any other
    // size is refused.
    unsigned char digest[kSha256DigestLength] = {};
    EXPECT_EQ(BCryptFinishHash(hash, digest, sizeof digest, 0), STATUS_SUCCESS);
    EXPECT_EQ(BCryptDestroyHash(hash), STATUS_SUCCESS);
    EXPECT_EQ(BCryptCloseAlgorithmProvider(algorithm, 0), STATUS_SUCCESS);
    return hexOf(digest, sizeof digest);
}

} // namespace

// Each text is hashed whole (pieces of 1 << 20 = 1048576 bytes, longer than every text, so one
// call) and in pieces of 7 and 64 that cross SHA-256's 64-byte blocks at different places.
TEST(Hash, Sha256OfKnownTextsWholeAndInPieces) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases)
        for (std::size_t piece : {std::size_t{1} << 20, std::size_t{7}, std::size_t{64}}) {
            if (c.text.size() > 1000 && piece < 64)
                continue; // a million one-byte calls add nothing
            // The message names the text's size and the piece size, so a failure shows which split
            // broke.
            EXPECT_EQ(sha256(c.text, piece), c.digest) << c.text.size() << " bytes by " << piece;
        }
}

TEST(Hash, MisuseIsRefused) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    // An unsupported name returns STATUS_NOT_FOUND and leaves the handle null.
    EXPECT_EQ(BCryptOpenAlgorithmProvider(&algorithm, u"MD5", nullptr, 0), STATUS_NOT_FOUND);
    EXPECT_EQ(algorithm, nullptr);
    ASSERT_EQ(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0),
              STATUS_SUCCESS);
    BCRYPT_HASH_HANDLE hash = nullptr;
    ASSERT_EQ(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0), STATUS_SUCCESS);
    // One byte longer than a digest, to be refused for its size.
    unsigned char digest[kSha256DigestLength + 1] = {};
    EXPECT_EQ(BCryptFinishHash(hash, digest, sizeof digest, 0), STATUS_INVALID_PARAMETER)
        << "a buffer of another size";
    // The refused call did not end the hash: the exact size still finishes it.
    EXPECT_EQ(BCryptFinishHash(hash, digest, kSha256DigestLength, 0), STATUS_SUCCESS);
    unsigned char more = 'x';
    // Once finished, the hash takes neither more data nor a second finish.
    EXPECT_EQ(BCryptHashData(hash, &more, 1, 0), STATUS_INVALID_PARAMETER) << "after the end";
    EXPECT_EQ(BCryptFinishHash(hash, digest, kSha256DigestLength, 0), STATUS_INVALID_PARAMETER);
    EXPECT_EQ(BCryptDestroyHash(hash), STATUS_SUCCESS);
    // A null handle gives STATUS_INVALID_HANDLE, not STATUS_INVALID_PARAMETER.
    EXPECT_EQ(BCryptDestroyHash(nullptr), STATUS_INVALID_HANDLE);
    EXPECT_EQ(BCryptCloseAlgorithmProvider(algorithm, 0), STATUS_SUCCESS);
}

TEST(Random, FillsTheWholeBufferWithFreshBytesAndRefusesMisuse) {
    // 64 MiB: more than the kernel hands out in one call, so the end is filled by a later one.
    std::vector<unsigned char> large(64u << 20, 0);
    // 64 MiB is 67,108,864 bytes, which still fits in a ULONG.
    ASSERT_EQ(BCryptGenRandom(nullptr, large.data(), static_cast<ULONG>(large.size()),
                              BCRYPT_USE_SYSTEM_PREFERRED_RNG),
              STATUS_SUCCESS);
    const std::vector<unsigned char> zeros(32, 0);
    // Only the last 32 bytes are checked; 32 random bytes that are all zero come up once in 2^256.
    EXPECT_FALSE(std::equal(zeros.begin(), zeros.end(), large.end() - 32)) << "the end not filled";
    unsigned char first[16] = {}, second[16] = {};
    ASSERT_EQ(BCryptGenRandom(nullptr, first, sizeof first, BCRYPT_USE_SYSTEM_PREFERRED_RNG),
              STATUS_SUCCESS);
    ASSERT_EQ(BCryptGenRandom(nullptr, second, sizeof second, BCRYPT_USE_SYSTEM_PREFERRED_RNG),
              STATUS_SUCCESS);
    // Two separate 16-byte draws must differ.
    EXPECT_FALSE(std::equal(std::begin(first), std::end(first), std::begin(second)));
    // With no algorithm handle, the system generator flag is required.
    EXPECT_EQ(BCryptGenRandom(nullptr, first, sizeof first, 0), STATUS_INVALID_PARAMETER)
        << "without the system generator's flag";
    EXPECT_EQ(BCryptGenRandom(nullptr, nullptr, 4, BCRYPT_USE_SYSTEM_PREFERRED_RNG),
              STATUS_INVALID_PARAMETER);
}
