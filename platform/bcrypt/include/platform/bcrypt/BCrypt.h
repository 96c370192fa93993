#pragma once

// Hashing: an algorithm provider, hash objects made from it, data hashed as it arrives, and the
// digest once it has all arrived. Only SHA-256 is provided. Random bytes from the system's
// generator. Calls return STATUS_SUCCESS (0) or
// a failure status; every handle made is given back with its destroy or close call.

#include "platform/base/WinTypes.h"

using NTSTATUS = LONG;
using PUCHAR = unsigned char*;
struct BCRYPT_ALG_HANDLE__;
using BCRYPT_ALG_HANDLE = BCRYPT_ALG_HANDLE__*;
struct BCRYPT_HASH_HANDLE__;
using BCRYPT_HASH_HANDLE = BCRYPT_HASH_HANDLE__*;

constexpr NTSTATUS STATUS_SUCCESS = 0;
constexpr NTSTATUS STATUS_INVALID_PARAMETER = static_cast<NTSTATUS>(0xC000000D);
constexpr NTSTATUS STATUS_NOT_FOUND = static_cast<NTSTATUS>(0xC0000225);
constexpr NTSTATUS STATUS_NO_MEMORY = static_cast<NTSTATUS>(0xC0000017);
constexpr NTSTATUS STATUS_INVALID_HANDLE = static_cast<NTSTATUS>(0xC0000008);
constexpr NTSTATUS STATUS_UNSUCCESSFUL = static_cast<NTSTATUS>(0xC0000001);

constexpr ULONG BCRYPT_USE_SYSTEM_PREFERRED_RNG = 0x00000002;

inline constexpr char16_t BCRYPT_SHA256_ALGORITHM[] = u"SHA256";
constexpr ULONG kSha256DigestLength = 32;

inline bool BCRYPT_SUCCESS(NTSTATUS status) {
    return status >= 0;
}

NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* algorithm, LPCWSTR algorithmId,
                                     LPCWSTR implementation, ULONG flags);
NTSTATUS BCryptCloseAlgorithmProvider(BCRYPT_ALG_HANDLE algorithm, ULONG flags);

// The hash object's own storage is the stand-in's: hashObject must be null and its size 0.
NTSTATUS BCryptCreateHash(BCRYPT_ALG_HANDLE algorithm, BCRYPT_HASH_HANDLE* hash, PUCHAR hashObject,
                          ULONG hashObjectSize, PUCHAR secret, ULONG secretSize, ULONG flags);
NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hash, PUCHAR input, ULONG inputSize, ULONG flags);
// Writes the digest, which must fit exactly (32 bytes for SHA-256); the hash takes no more data.
NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hash, PUCHAR output, ULONG outputSize, ULONG flags);
NTSTATUS BCryptDestroyHash(BCRYPT_HASH_HANDLE hash);

// Fills the buffer with bytes from the system's cryptographic generator (the kernel's); no
// algorithm handle, BCRYPT_USE_SYSTEM_PREFERRED_RNG. Nothing another user can foresee.
NTSTATUS BCryptGenRandom(BCRYPT_ALG_HANDLE algorithm, PUCHAR buffer, ULONG bufferSize, ULONG flags);
