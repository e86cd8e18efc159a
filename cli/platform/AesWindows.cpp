#include "platform/Aes.h"

// bcrypt.h needs the types windows.h declares first.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

namespace twdecode::platform {

namespace {

// CNG's AES in ECB, opened once: a block is the whole message.
class AesProvider {
public:
    AesProvider() {
        if (!BCRYPT_SUCCESS(
                BCryptOpenAlgorithmProvider(&algorithm_, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
            algorithm_ = nullptr;
            return;
        }
        if (!BCRYPT_SUCCESS(BCryptSetProperty(
                algorithm_, BCRYPT_CHAINING_MODE,
                reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_ECB)),
                sizeof(BCRYPT_CHAIN_MODE_ECB), 0))) {
            BCryptCloseAlgorithmProvider(algorithm_, 0);
            algorithm_ = nullptr;
        }
    }
    ~AesProvider() {
        if (algorithm_ != nullptr) {
            BCryptCloseAlgorithmProvider(algorithm_, 0);
        }
    }
    AesProvider(const AesProvider&) = delete;
    AesProvider& operator=(const AesProvider&) = delete;

    bool OneBlock(const AesBlock& key, AesBlock& block, bool encrypt) const {
        if (algorithm_ == nullptr) {
            return false;
        }
        BCRYPT_KEY_HANDLE handle = nullptr;
        AesBlock secret = key;
        if (!BCRYPT_SUCCESS(BCryptGenerateSymmetricKey(algorithm_, &handle, nullptr, 0,
                                                       secret.data(),
                                                       static_cast<ULONG>(secret.size()), 0))) {
            SecureZeroMemory(secret.data(), secret.size());
            return false;
        }
        SecureZeroMemory(secret.data(), secret.size());
        AesBlock out{};
        ULONG written = 0;
        const NTSTATUS status =
            encrypt
                ? BCryptEncrypt(handle, block.data(), static_cast<ULONG>(block.size()), nullptr,
                                nullptr, 0, out.data(), static_cast<ULONG>(out.size()), &written, 0)
                : BCryptDecrypt(handle, block.data(), static_cast<ULONG>(block.size()), nullptr,
                                nullptr, 0, out.data(), static_cast<ULONG>(out.size()), &written,
                                0);
        BCryptDestroyKey(handle);
        if (!BCRYPT_SUCCESS(status) || written != out.size()) {
            return false;
        }
        block = out;
        return true;
    }

private:
    BCRYPT_ALG_HANDLE algorithm_ = nullptr;
};

const AesProvider& Provider() {
    static const AesProvider provider;
    return provider;
}

} // namespace

bool AesEncryptBlock(const AesBlock& key, AesBlock& block) {
    return Provider().OneBlock(key, block, true);
}

bool AesDecryptBlock(const AesBlock& key, AesBlock& block) {
    return Provider().OneBlock(key, block, false);
}

std::string_view AesMissing() {
    return "l'AES de Windows (CNG) ne répond pas";
}

} // namespace twdecode::platform
