#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace twdecode::platform {

// One block of AES-128, what the OSDP secure channel is built from: its
// session keys, cryptograms and MACs are each one enciphered block, its
// data CBC over blocks. The system's own AES does it (OpenSSL's libcrypto
// on Linux, CNG on Windows), never code of our own.
using AesBlock = std::array<std::uint8_t, 16>;

// `block` enciphered (or deciphered) in place with `key`; false when the
// system's AES is not there to do it.
bool AesEncryptBlock(const AesBlock& key, AesBlock& block);
bool AesDecryptBlock(const AesBlock& key, AesBlock& block);

// Why the system's AES is not there, for the message that says so.
std::string_view AesMissing();

} // namespace twdecode::platform
