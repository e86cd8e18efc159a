#pragma once

#include "output/FieldList.h"
#include "output/ReportWriter.h"

namespace twdecode {

struct WiegandRow;

// One JSON object per line with stable ASCII keys; absent values are null.
class JsonWriter : public ReportWriter {
public:
    explicit JsonWriter(OutputBuffer& out) : out_(out) {}

    void Wiegand(const ReadOrigin& origin, const WiegandReport& report) override;
    void Magnetic(const ReadOrigin& origin, const MagneticReport& report) override;
    void Encoded(const EncodedCard& card) override;
    void Pin(const GatheredPin& pin) override;
    void Track(const ReadOrigin& origin, const TrackFacts& track) override;
    // The keys of a read but its source and line (PacketReadFields), each
    // after a comma, for an object whose own keys come first (an OSDP
    // packet's); none without a read.
    void ReadAfterOwnKeys(const WiegandRow& row);

private:
    class Values;

    void Key(std::string_view key);
    void String(std::string_view text);
    void UnsignedOrNull(bool present, std::uint64_t value);
    template <typename Fields, FieldScope scope, typename Row> void Object(const Row& row);
    template <typename Fields, FieldScope scope, typename Row>
    void Keys(const Row& row, Values& values);
    // The printed number's object (--imprime).
    void Printed(const WiegandReport& report);
    void PrintedReading(const WiegandReport& report, const decoding::PrintedReading& reading);

    OutputBuffer& out_;
};

} // namespace twdecode
