#include "platform/bcrypt/BCrypt.h"

#include <openssl/evp.h>

#include <cerrno>
#include <sys/random.h>

#include <new>
#include <string_view>

struct BCRYPT_ALG_HANDLE__ {
    const EVP_MD* digest = nullptr;
};

struct BCRYPT_HASH_HANDLE__ {
    EVP_MD_CTX* context = nullptr;
    bool finished = false;
    ~BCRYPT_HASH_HANDLE__() { EVP_MD_CTX_free(context); }
};

NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* algorithm, LPCWSTR algorithmId,
                                     LPCWSTR implementation, ULONG flags) {
    if (!algorithm || !algorithmId || implementation || flags != 0)
        return STATUS_INVALID_PARAMETER;
    if (std::u16string_view(algorithmId) != BCRYPT_SHA256_ALGORITHM)
        return STATUS_NOT_FOUND;
    auto* made = new (std::nothrow) BCRYPT_ALG_HANDLE__{EVP_sha256()};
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
    if (!hash || hashObject || hashObjectSize != 0 || secret || secretSize != 0 || flags != 0)
        return STATUS_INVALID_PARAMETER;
    auto* made = new (std::nothrow) BCRYPT_HASH_HANDLE__;
    if (!made)
        return STATUS_NO_MEMORY;
    made->context = EVP_MD_CTX_new();
    if (!made->context || EVP_DigestInit_ex(made->context, algorithm->digest, nullptr) != 1) {
        delete made;
        return STATUS_NO_MEMORY;
    }
    *hash = made;
    return STATUS_SUCCESS;
}

NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hash, PUCHAR input, ULONG inputSize, ULONG flags) {
    if (!hash)
        return STATUS_INVALID_HANDLE;
    if ((!input && inputSize != 0) || flags != 0 || hash->finished)
        return STATUS_INVALID_PARAMETER;
    if (inputSize != 0 && EVP_DigestUpdate(hash->context, input, inputSize) != 1)
        return STATUS_INVALID_PARAMETER;
    return STATUS_SUCCESS;
}

NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hash, PUCHAR output, ULONG outputSize, ULONG flags) {
    if (!hash)
        return STATUS_INVALID_HANDLE;
    if (!output || flags != 0 || hash->finished ||
        outputSize != static_cast<ULONG>(EVP_MD_CTX_get_size(hash->context)))
        return STATUS_INVALID_PARAMETER;
    hash->finished = true;
    unsigned int written = 0;
    if (EVP_DigestFinal_ex(hash->context, output, &written) != 1 || written != outputSize)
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
    if (algorithm || (!buffer && bufferSize != 0) || flags != BCRYPT_USE_SYSTEM_PREFERRED_RNG)
        return STATUS_INVALID_PARAMETER;
    ULONG filled = 0;
    // getrandom gives at most 32 MiB at a time and may be interrupted by a signal.
    while (filled < bufferSize) {
        const ssize_t got = getrandom(buffer + filled, bufferSize - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return STATUS_UNSUCCESSFUL;
        }
        filled += static_cast<ULONG>(got);
    }
    return STATUS_SUCCESS;
}
