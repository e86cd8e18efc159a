#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace twdecode {

// Splits a stream of bus bytes into packets: a packet starts at SOM (53,
// after any mark bytes FF) and is taken when its declared length arrived
// and its check is right, or when its wrong check is followed by the next
// SOM, a mark or the end of the bytes, so that a damaged packet is still
// shown with its fault. Bytes between packets are noise, and a 53 among them
// that starts no packet is noise too: reading resynchronises on the next
// SOM.
class PacketStream {
public:
    enum class Piece {
        Packet,    // a packet, marks removed, its check right or wrong
        Noise,     // bytes that belong to no packet (marks alone are dropped)
        Truncated, // the end of the bytes, a packet begun and not finished
        NeedMore,  // nothing more until more bytes come
    };

    void Append(std::span<const std::uint8_t> bytes);
    // The next piece; `piece` views the stream's bytes until the next call.
    // `final`: no byte will follow, so a packet begun is truncated.
    Piece Next(std::span<const std::uint8_t>& piece, bool final);
    void Clear();

private:
    bool PacketAt(std::size_t at, bool final, std::size_t& length) const;
    void Consume(std::size_t count);

    std::vector<std::uint8_t> bytes_;
    std::size_t start_ = 0; // the bytes before it are read
};

} // namespace twdecode
