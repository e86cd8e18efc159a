#include "platform/Aes.h"

#include <dlfcn.h>
#include <memory>
#include <openssl/evp.h>

namespace twdecode::platform {

namespace {

// libcrypto is opened the first time a block is enciphered, not linked: its
// relocations alone cost more than all the rest of twdecode's start-up, and
// only an OSDP trace with a key ever needs it.
struct Crypto {
    decltype(&EVP_CIPHER_CTX_new) newContext = nullptr;
    decltype(&EVP_CIPHER_CTX_free) freeContext = nullptr;
    decltype(&EVP_aes_128_ecb) aes128Ecb = nullptr;
    decltype(&EVP_CipherInit_ex) init = nullptr;
    decltype(&EVP_CIPHER_CTX_set_padding) setPadding = nullptr;
    decltype(&EVP_CipherUpdate) update = nullptr;

    bool Ready() const {
        return newContext && freeContext && aes128Ecb && init && setPadding && update;
    }
};

template <typename Function> void Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
}

Crypto Opened() {
    Crypto crypto;
    void* library = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return crypto;
    }
    Find(library, "EVP_CIPHER_CTX_new", crypto.newContext);
    Find(library, "EVP_CIPHER_CTX_free", crypto.freeContext);
    Find(library, "EVP_aes_128_ecb", crypto.aes128Ecb);
    Find(library, "EVP_CipherInit_ex", crypto.init);
    Find(library, "EVP_CIPHER_CTX_set_padding", crypto.setPadding);
    Find(library, "EVP_CipherUpdate", crypto.update);
    return crypto;
}

const Crypto& TheCrypto() {
    static const Crypto crypto = Opened();
    return crypto;
}

// One block through AES-128 ECB without padding: the block is the whole
// message.
bool OneBlock(const AesBlock& key, AesBlock& block, bool encrypt) {
    const Crypto& crypto = TheCrypto();
    if (!crypto.Ready()) {
        return false;
    }
    const auto free = [&crypto](EVP_CIPHER_CTX* context) { crypto.freeContext(context); };
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(free)> context(crypto.newContext(), free);
    if (!context ||
        crypto.init(context.get(), crypto.aes128Ecb(), nullptr, key.data(), nullptr,
                    encrypt ? 1 : 0) != 1 ||
        crypto.setPadding(context.get(), 0) != 1) {
        return false;
    }
    AesBlock out{};
    int written = 0;
    if (crypto.update(context.get(), out.data(), &written, block.data(),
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

std::string_view AesMissing() {
    return "la bibliothèque libcrypto.so.3 (paquet libssl3) est introuvable";
}

} // namespace twdecode::platform
