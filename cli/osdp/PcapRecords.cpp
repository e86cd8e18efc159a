#include "osdp/PcapRecords.h"

#include <array>
#include <cerrno>
#include <unistd.h>

namespace twdecode {

namespace {

constexpr std::uint32_t Microseconds = 0xA1B2C3D4;
constexpr std::uint32_t Nanoseconds = 0xA1B23C4D;

std::uint32_t LittleEndian(const std::uint8_t* bytes) {
    return bytes[0] | (bytes[1] << 8U) | (bytes[2] << 16U) |
           (static_cast<std::uint32_t>(bytes[3]) << 24U);
}

std::uint32_t Swapped(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00U) | ((value << 8) & 0xFF0000U) | (value << 24);
}

} // namespace

bool PcapRecords::LooksLikePcap(std::span<const std::uint8_t> start) {
    if (start.size() < 4) {
        return false;
    }
    const std::uint32_t magic = LittleEndian(start.data());
    return magic == Microseconds || magic == Nanoseconds || Swapped(magic) == Microseconds ||
           Swapped(magic) == Nanoseconds;
}

std::uint32_t PcapRecords::Word(const std::uint8_t* bytes) const {
    const std::uint32_t value = LittleEndian(bytes);
    return swapped_ ? Swapped(value) : value;
}

bool PcapRecords::ReadAll(std::uint8_t* into, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        const ssize_t count = ::read(fd_, into + got, size - got);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count == 0;
        }
        got += static_cast<std::size_t>(count);
    }
    return true;
}

bool PcapRecords::Start(std::string& fault) {
    std::array<std::uint8_t, 24> header{};
    std::size_t got = 0;
    if (!ReadAll(header.data(), header.size(), got) || got < header.size() ||
        !LooksLikePcap(header)) {
        fault = "fichier pcap illisible : en-tête incomplet";
        return false;
    }
    const std::uint32_t magic = LittleEndian(header.data());
    swapped_ = magic != Microseconds && magic != Nanoseconds;
    nanoseconds_ = (swapped_ ? Swapped(magic) : magic) == Nanoseconds;
    const std::uint32_t linkType = Word(header.data() + 20) & 0x0FFFFFFFU;
    if (linkType != OsdpLinkType) {
        fault = "fichier pcap de type de lien " + std::to_string(linkType) +
                ", pas une trace OSDP (type 162)";
        return false;
    }
    return true;
}

PcapRecords::Status PcapRecords::Next(std::vector<std::uint8_t>& bytes, std::int64_t& seconds,
                                      std::int64_t& nanoseconds, std::string& fault) {
    std::array<std::uint8_t, 16> header{};
    std::size_t got = 0;
    if (!ReadAll(header.data(), header.size(), got)) {
        fault = "lecture impossible du fichier pcap";
        return Status::Fault;
    }
    if (got == 0) {
        return Status::End;
    }
    if (got < header.size()) {
        fault = "fichier pcap tronqué dans l'en-tête d'un paquet";
        return Status::Fault;
    }
    seconds = Word(header.data());
    const std::uint32_t fraction = Word(header.data() + 4);
    nanoseconds = nanoseconds_ ? fraction : std::int64_t{fraction} * 1000;
    const std::uint32_t size = Word(header.data() + 8);
    if (size > LargestRecord) {
        fault = "fichier pcap illisible : paquet de " + std::to_string(size) + " octets";
        return Status::Fault;
    }
    bytes.resize(size);
    if (!ReadAll(bytes.data(), size, got) || got < size) {
        fault = "fichier pcap tronqué dans un paquet";
        return Status::Fault;
    }
    return Status::Record;
}

} // namespace twdecode
