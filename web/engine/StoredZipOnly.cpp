// What the engine's sigrok reader needs of zlib in the browser, where there
// is no zlib: the CRC-32 of each entry, computed here, and no inflating. The
// page hands the engine sessions whose entries it has already inflated with
// the browser's own DecompressionStream, stored as they are; a deflated
// entry that still reaches the engine is refused as unreadable.
#include <array>
#include <cstdint>
#include <zlib.h>

namespace {

// The zip format's CRC-32 (reflected polynomial 0xEDB88320), one table of 256.
constexpr std::array<std::uint32_t, 256> CrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> Table = CrcTable();

} // namespace

extern "C" {

uLong crc32(uLong crc, const Bytef* buf, uInt len) {
    if (buf == nullptr) {
        return 0;
    }
    std::uint32_t c = static_cast<std::uint32_t>(crc) ^ 0xFFFFFFFFU;
    for (uInt i = 0; i < len; ++i) {
        c = Table[(c ^ buf[i]) & 0xFFU] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

int inflateInit2_(z_streamp, int, const char*, int) {
    return Z_VERSION_ERROR;
}

int inflate(z_streamp, int) {
    return Z_DATA_ERROR;
}

int inflateEnd(z_streamp) {
    return Z_OK;
}
}
