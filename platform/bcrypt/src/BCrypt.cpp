/*
 * Implements the CNG hashing and random calls on GLib's GChecksum and the kernel's getrandom. The
 * algorithm handle only carries which GLib digest to use. CreateHash copies that into a hash
 * handle owning a GChecksum, HashData feeds it, FinishHash writes the digest once and marks the
 * handle finished, and DestroyHash frees it. Open, CreateHash, HashData, FinishHash and GenRandom
 * refuse arguments outside the supported form with STATUS_INVALID_PARAMETER. A null handle gives
 * STATUS_INVALID_HANDLE.
 */
#include "platform/bcrypt/BCrypt.h"

#include <glib.h>

#include <cerrno>
#include <sys/random.h>

#include <new>
#include <string_view>

// The digests come from GLib, which the program has loaded anyway: a cryptographic library of its
// own would be loaded at every start for a digest taken only after a download.
struct BCRYPT_ALG_HANDLE__ {
    GChecksumType digest = G_CHECKSUM_SHA256;
};

// Once the digest has been read, finished turns away more data and a second finish, since GLib
// closes a checksum when its digest is taken.
struct BCRYPT_HASH_HANDLE__ {
    GChecksumType digest = G_CHECKSUM_SHA256;
    GChecksum* context = nullptr;
    bool finished = false;
    BCRYPT_HASH_HANDLE__() = default;
    BCRYPT_HASH_HANDLE__(const BCRYPT_HASH_HANDLE__&) = delete;
    BCRYPT_HASH_HANDLE__& operator=(const BCRYPT_HASH_HANDLE__&) = delete;
    // The handle owns its context, and copying is deleted so the context is freed exactly once.
    ~BCRYPT_HASH_HANDLE__() {
        if (context)
            g_checksum_free(context);
    }
};

NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* algorithm, LPCWSTR algorithmId,
                                     LPCWSTR implementation, ULONG flags) {
    // Only the default implementation (null) and no flags are accepted.
    if (!algorithm || !algorithmId || implementation || flags != 0)
        return STATUS_INVALID_PARAMETER;
    // The id is compared as exact UTF-16 text, case included.
    if (std::u16string_view(algorithmId) != BCRYPT_SHA256_ALGORITHM)
        return STATUS_NOT_FOUND;
    auto* made = new (std::nothrow) BCRYPT_ALG_HANDLE__{G_CHECKSUM_SHA256};
    if (!made)
        return STATUS_NO_MEMORY;
    *algorithm = made;
    return STATUS_SUCCESS;
}

NTSTATUS BCryptCloseAlgorithmProvider(BCRYPT_ALG_HANDLE algorithm, ULONG /*flags*/) {
    if (!algorithm)
        return STATUS_INVALID_HANDLE;
    delete algorithm;
    return STATUS_SUCCESS;
}

NTSTATUS BCryptCreateHash(BCRYPT_ALG_HANDLE algorithm, BCRYPT_HASH_HANDLE* hash, PUCHAR hashObject,
                          ULONG hashObjectSize, PUCHAR secret, ULONG secretSize, ULONG flags) {
    if (!algorithm)
        return STATUS_INVALID_HANDLE;
    // Caller-supplied hash-object storage and an HMAC secret are not supported, so both must be
    // null with size 0.
    if (!hash || hashObject || hashObjectSize != 0 || secret || secretSize != 0 || flags != 0)
        return STATUS_INVALID_PARAMETER;
    auto* made = new (std::nothrow) BCRYPT_HASH_HANDLE__;
    if (!made)
        return STATUS_NO_MEMORY;
    made->digest = algorithm->digest;
    made->context = g_checksum_new(algorithm->digest);
    // Without a GLib context the half-made handle is deleted, so the caller is left with nothing
    // to destroy.
    if (!made->context) {
        delete made;
        return STATUS_NO_MEMORY;
    }
    *hash = made;
    return STATUS_SUCCESS;
}

NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hash, PUCHAR input, ULONG inputSize, ULONG flags) {
    if (!hash)
        return STATUS_INVALID_HANDLE;
    // A null input is accepted only with size 0, and a zero-length update is skipped.
    if ((!input && inputSize != 0) || flags != 0 || hash->finished)
        return STATUS_INVALID_PARAMETER;
    if (inputSize != 0)
        g_checksum_update(hash->context, input, static_cast<gssize>(inputSize));
    return STATUS_SUCCESS;
}

NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hash, PUCHAR output, ULONG outputSize, ULONG flags) {
    if (!hash)
        return STATUS_INVALID_HANDLE;
    // The buffer must be exactly the digest length, 32 bytes for SHA-256; a larger buffer is
    // refused as well.
    if (!output || flags != 0 || hash->finished ||
        outputSize != static_cast<ULONG>(g_checksum_type_get_length(hash->digest)))
        return STATUS_INVALID_PARAMETER;
    // From here the handle takes no more data or finish, whatever the read below reports.
    hash->finished = true;
    // g_checksum_get_digest takes the buffer size in and gives the count of bytes written out.
    gsize written = outputSize;
    g_checksum_get_digest(hash->context, output, &written);
    if (written != outputSize)
        return STATUS_INVALID_PARAMETER;
    return STATUS_SUCCESS;
}

NTSTATUS BCryptDestroyHash(BCRYPT_HASH_HANDLE hash) {
    if (!hash)
        return STATUS_INVALID_HANDLE;
    delete hash;
    return STATUS_SUCCESS;
}

NTSTATUS BCryptGenRandom(BCRYPT_ALG_HANDLE algorithm, PUCHAR buffer, ULONG bufferSize,
                         ULONG flags) {
    // Only the system-preferred generator form is accepted: no algorithm handle and exactly that
    // flag.
    if (algorithm || (!buffer && bufferSize != 0) || flags != BCRYPT_USE_SYSTEM_PREFERRED_RNG)
        return STATUS_INVALID_PARAMETER;
    ULONG filled = 0;
    // getrandom gives at most 32 MiB at a time and may be interrupted by a signal.
    while (filled < bufferSize) {
        // A short read advances filled and the loop asks for the rest. Any error other than EINTR
        // ends with STATUS_UNSUCCESSFUL and leaves the buffer partly filled.
        const ssize_t got = getrandom(buffer + filled, bufferSize - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return STATUS_UNSUCCESSFUL;
        }
        // getrandom never gives more than asked, so filled never passes bufferSize.
        filled += static_cast<ULONG>(got);
    }
    return STATUS_SUCCESS;
}
