#include "osdp/PacketStream.h"

#include "decoding/osdp/Packet.h"

#include <algorithm>

namespace twdecode {

namespace osdp = decoding::osdp;

namespace {

bool CheckRight(std::span<const std::uint8_t> bytes) {
    const osdp::PacketParse parse = osdp::ParsePacket(bytes);
    return parse.fault == osdp::PacketFault::None && parse.packet.CheckCorrect();
}

} // namespace

void PacketStream::Append(std::span<const std::uint8_t> bytes) {
    // What is read is dropped before the buffer grows, so that a live bus
    // read for hours keeps a buffer of one packet or two.
    if (start_ > 0 && start_ >= bytes_.size() / 2) {
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void PacketStream::Clear() {
    bytes_.clear();
    start_ = 0;
}

void PacketStream::Consume(std::size_t count) {
    start_ += count;
}

// Whether a packet of `length` bytes starts at SOM `at`: its check right,
// or wrong and followed by what may start another packet.
bool PacketStream::PacketAt(std::size_t at, bool final, std::size_t& length) const {
    const std::span<const std::uint8_t> rest(bytes_.data() + at, bytes_.size() - at);
    length = osdp::DeclaredLength(rest);
    if (length == 0 || rest.size() < length) {
        return false;
    }
    if (CheckRight(rest.first(length))) {
        return true;
    }
    if (rest.size() == length) {
        return final;
    }
    const std::uint8_t next = rest[length];
    return next == osdp::StartOfMessage || next == osdp::Mark;
}

PacketStream::Piece PacketStream::Next(std::span<const std::uint8_t>& piece, bool final) {
    while (start_ < bytes_.size() && bytes_[start_] == osdp::Mark) {
        ++start_;
    }
    if (start_ >= bytes_.size()) {
        return Piece::NeedMore;
    }
    const std::span<const std::uint8_t> rest(bytes_.data() + start_, bytes_.size() - start_);
    std::size_t length = 0;
    if (rest[0] == osdp::StartOfMessage) {
        if (PacketAt(start_, final, length)) {
            piece = rest.first(length);
            Consume(length);
            return Piece::Packet;
        }
        const bool complete = length != 0 && rest.size() >= length;
        const bool headerMissing = rest.size() < osdp::HeaderSize;
        if (!complete && (headerMissing || length != 0)) {
            // A packet begun: wait for the rest, unless a whole packet
            // follows inside it, which shows this one was cut.
            for (std::size_t at = start_ + 1; at < bytes_.size(); ++at) {
                std::size_t later = 0;
                if (bytes_[at] == osdp::StartOfMessage && PacketAt(at, final, later) &&
                    CheckRight({bytes_.data() + at, later})) {
                    piece = rest.first(at - start_);
                    Consume(at - start_);
                    return Piece::Truncated;
                }
            }
            if (!final) {
                return Piece::NeedMore;
            }
            piece = rest;
            Consume(rest.size());
            return Piece::Truncated;
        }
    }
    // Noise up to the next SOM (the 53 here, if any, started no packet).
    const auto next = std::find(rest.begin() + 1, rest.end(), osdp::StartOfMessage);
    std::size_t count = static_cast<std::size_t>(next - rest.begin());
    while (count > 1 && rest[count - 1] == osdp::Mark) {
        --count; // the marks before the next SOM are its own
    }
    piece = rest.first(count);
    Consume(count);
    return Piece::Noise;
}

} // namespace twdecode
