#pragma once

#include "output/JsonWriter.h"
#include "output/PacketWriter.h"
#include "output/TsvWriter.h"

namespace twdecode {

// The packet's own columns in TSV, and its own keys in JSON, in the same
// order: where it was, what it is, its check, its keys; then, for card
// data, the read's usual fields, as a Wiegand read has them
// (PacketReadFields), so that a script reads a card from a bus like any
// other read. TSV keeps every read column on every row, empty where the
// packet holds no card.
inline constexpr std::string_view PacketColumns =
    "source\tligne\theure\tsens\tadresse\tsequence\tcode\tnom\tdescription\tdonnees\tcontrole\t"
    "controle_correct\tsequence_erreur\ttouches";

class PacketTsvWriter final : public PacketWriter {
public:
    explicit PacketTsvWriter(OutputBuffer& out);
    void Packet(const PacketReport& report) override;
    void Pin(const GatheredPin& pin) override;

private:
    void Cell(std::string_view text);
    OutputBuffer& out_;
    TsvWriter reads_;
};

class PacketJsonWriter final : public PacketWriter {
public:
    explicit PacketJsonWriter(OutputBuffer& out) : out_(out), reads_(out) {}
    void Packet(const PacketReport& report) override;
    void Pin(const GatheredPin& pin) override;

private:
    void Text(std::string_view key, std::string_view value, bool first = false);
    void Number(std::string_view key, std::uint64_t value);
    OutputBuffer& out_;
    JsonWriter reads_;
};

} // namespace twdecode
