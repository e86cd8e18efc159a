#pragma once

#include "output/ReportWriter.h"

namespace twdecode {

// One JSON object per line with stable ASCII keys; absent values are null.
class JsonWriter : public ReportWriter {
public:
    explicit JsonWriter(OutputBuffer& out) : out_(out) {}

    void Wiegand(const ReadOrigin& origin, const WiegandReport& report) override;
    void Magnetic(const ReadOrigin& origin, const MagneticReport& report) override;
    void Encoded(const EncodedCard& card) override;
    void Pin(const GatheredPin& pin) override;

private:
    void Key(std::string_view key);
    void String(std::string_view text);
    void ReadNotes(const ReadOrigin& origin, const WiegandReport& report);
    void Keypad(const WiegandReport& report);
    void SourceAndLine(std::string_view source, std::uint64_t line);
    void Origin(const ReadOrigin& origin);
    void Verdict(bool applies, const decoding::ParityVerdict& verdict, bool computed);
    void QuotedSevenBytes(const decoding::SevenBytes& bytes);
    void FrameForms(const decoding::Frame& frame, const decoding::SevenBytes& bytes);
    void LengthBitsAndHex(const decoding::Frame& frame);
    void UnsignedOrNull(bool present, std::uint64_t value);
    void Printed(const WiegandReport& report);
    void PrintedReading(const WiegandReport& report, const decoding::PrintedReading& reading);
    void FormatReading(const WiegandReport& report, const decoding::FormatReading& reading,
                       std::size_t rank);

    OutputBuffer& out_;
};

} // namespace twdecode
