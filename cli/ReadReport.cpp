#include "ReadReport.h"

namespace twdecode {

WiegandReport DecodeWiegand(const decoding::Frame& frame,
                            const std::optional<decoding::Split>& chosenSplit) {
    WiegandReport report;
    report.frame = frame;
    report.bytes = decoding::SevenBytesOf(frame);
    report.split = chosenSplit.value_or(decoding::DefaultSplit(frame.length));
    report.fields = decoding::ExtractSplitFields(frame, report.split.NBSC, report.split.NBID);
    report.parityApplies = frame.length >= 3;
    if (report.parityApplies) {
        report.parity =
            decoding::CheckParity(frame, decoding::StandardFormat(frame.length, 0).Rules());
    }
    for (const decoding::CardFormat& format : decoding::KnownFormats()) {
        if (format.length != frame.length || report.formatCount == report.formats.size()) {
            continue;
        }
        report.formats[report.formatCount++] = {&format,
                                                decoding::FieldValue(frame, format.facility),
                                                decoding::FieldValue(frame, format.cardNumber),
                                                decoding::CheckParity(frame, format.Rules())};
    }
    return report;
}

MagneticReport DecodeMagnetic(const decoding::SevenBytes& bytes) {
    // Byte 7 holds the start of the track; in each byte the earlier character
    // is in the low four bits.
    static constexpr char TrackCharacters[] = "0123456789:;<=>?";
    MagneticReport report;
    report.bytes = bytes;
    std::size_t next = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        for (const unsigned group : {bytes[i] & 0x0FU, static_cast<unsigned>(bytes[i]) >> 4}) {
            report.characters[next++] = TrackCharacters[group];
            if (group >= 10) {
                report.content[report.contentLength++] = '1';
            }
            report.content[report.contentLength++] = static_cast<char>('0' + group % 10);
        }
    }
    return report;
}

} // namespace twdecode
