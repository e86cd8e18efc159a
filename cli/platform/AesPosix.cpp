#include "platform/Aes.h"

#include <memory>
#include <openssl/evp.h>

namespace twdecode::platform {

namespace {

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// One block through AES-128 ECB without padding: the block is the whole
// message.
bool OneBlock(const AesBlock& key, AesBlock& block, bool encrypt) {
    const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr,
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        return false;
    }
    AesBlock out{};
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, block.data(),
                         static_cast<int>(block.size())) != 1 ||
        written != static_cast<int>(block.size())) {
        return false;
    }
    block = out;
    return true;
}

} // namespace

bool AesEncryptBlock(const AesBlock& key, AesBlock& block) {
    return OneBlock(key, block, true);
}

bool AesDecryptBlock(const AesBlock& key, AesBlock& block) {
    return OneBlock(key, block, false);
}

} // namespace twdecode::platform
