#pragma once

#include "output/ReportWriter.h"

namespace twdecode {

// A French block per read for a person at a terminal: aligned labels, the
// parity verdict in colour when colour is on.
class TextWriter : public ReportWriter {
public:
    // The keypad texts reserve their room once, before any read.
    TextWriter(OutputBuffer& out, bool colour) : out_(out), colour_(colour) {
        keypadText_.reserve(128);
    }

    void Wiegand(const ReadOrigin& origin, const WiegandReport& report) override;
    void Magnetic(const ReadOrigin& origin, const MagneticReport& report) override;
    void Encoded(const EncodedCard& card) override;
    void Pin(const GatheredPin& pin) override;

private:
    void KeyLine(const decoding::KeyReading& key);
    void PinLines(const decoding::PinReading& pin);
    void EncodedHeading(const EncodedCard& card);
    void Heading(const ReadOrigin& origin);
    void Label(std::string_view label);
    void Verdict(const decoding::ParityVerdict& verdict);
    void Likeliest(const WiegandReport& report);
    void FormatLine(const WiegandReport& report, const decoding::FormatReading& reading);
    void HexForm(const decoding::Frame& frame);
    void BitsForm(const decoding::Frame& frame);
    void Style(std::string_view escape);
    void Count(std::int32_t bits);

    OutputBuffer& out_;
    bool colour_;
    bool first_ = true;
    std::string keypadText_; // kept from read to read
};

} // namespace twdecode
