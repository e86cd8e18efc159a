#pragma once

#include "output/PacketWriter.h"

namespace twdecode {

// The columns of a packet in TSV, and the keys of its JSON object, in the
// same order: where it was, what it is, its check, and for card data the
// read, its likeliest format and that format's code site and card number.
inline constexpr std::string_view PacketColumns =
    "source\tligne\theure\tsens\tadresse\tsequence\tcode\tnom\tdescription\tdonnees\tcontrole\t"
    "controle_correct\tsequence_erreur\tlecture\tformat\tcode_site\tnumero_carte\ttouches";

class PacketTsvWriter final : public PacketWriter {
public:
    explicit PacketTsvWriter(OutputBuffer& out);
    void Packet(const PacketReport& report) override;
    void Pin(const GatheredPin& pin) override;

private:
    void Cell(std::string_view text, bool last = false);
    OutputBuffer& out_;
};

class PacketJsonWriter final : public PacketWriter {
public:
    explicit PacketJsonWriter(OutputBuffer& out) : out_(out) {}
    void Packet(const PacketReport& report) override;
    void Pin(const GatheredPin& pin) override;

private:
    void Text(std::string_view key, std::string_view value, bool first = false);
    void Number(std::string_view key, std::uint64_t value);
    OutputBuffer& out_;
};

} // namespace twdecode
