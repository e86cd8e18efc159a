#include "platform/Aes.h"

namespace twdecode::platform {

// A page's script reaches the browser's AES only asynchronously, and a run of
// the engine is one synchronous call: the secure channel is not deciphered in
// the browser, which twdecode then says as it does wherever AES is missing.
bool AesEncryptBlock(const AesBlock&, AesBlock&) {
    return false;
}

bool AesDecryptBlock(const AesBlock&, AesBlock&) {
    return false;
}

std::string_view AesMissing() {
    return "la page ne déchiffre pas l'AES ; lisez cette trace avec twdecode";
}

} // namespace twdecode::platform
