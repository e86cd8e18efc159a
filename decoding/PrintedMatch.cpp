#include "PrintedMatch.h"

#include "NumberBits.h"

#include <algorithm>

namespace decoding {

namespace {

bool FieldsGiveNumber(const FormatReading& reading, const PrintedNumber& printed) {
    return reading.Field(FieldKind::CardNumber) == printed.cardNumber &&
           (!printed.siteCode || reading.Field(FieldKind::SiteCode) == printed.siteCode);
}

// A format whose checks fail says nothing a technician can trust: it gives
// the number only with its checks passed, or with none to check.
bool GivesNumber(const FormatReading& reading, const PrintedNumber& printed) {
    return reading.verdict != Verdict::ChecksFail && FieldsGiveNumber(reading, printed);
}

// What would give the number but for a failing check: worth naming when
// nothing else does.
std::vector<std::size_t> FailingFormatsGiving(const FormatCatalogue& catalogue, const Frame& read,
                                              const PrintedNumber& printed) {
    std::vector<std::size_t> formats;
    FrameReadings readings;
    catalogue.Read(read, readings);
    for (const FormatReading& reading : readings.ranked) {
        if (reading.verdict == Verdict::ChecksFail && FieldsGiveNumber(reading, printed)) {
            formats.push_back(reading.format);
        }
    }
    return formats;
}

bool DataBitsGiveNumber(const FormatCatalogue& catalogue, const Frame& sent,
                        const PrintedNumber& printed) {
    return printed.MayBeDataBits() && sent.length >= 3 &&
           ((sent.bits >> 1) & LowBits(sent.length - 2)) == printed.cardNumber &&
           catalogue.Standard().Check(sent).Correct();
}

bool Known(const std::vector<PrintedReading>& readings, const PrintedReading& reading) {
    return std::any_of(readings.begin(), readings.end(), [&](const PrintedReading& other) {
        return other.fault == reading.fault && other.format == reading.format;
    });
}

// Every reading of the sent frame that gives the number, formats in rank
// order first. Lost bits tried with each value give the same format more
// than once: the first is kept.
void AddReadings(const FormatCatalogue& catalogue, const Frame& sent, const PrintedNumber& printed,
                 const std::optional<FaultCase>& fault, std::vector<PrintedReading>& found) {
    const auto add = [&](PrintedReading reading) {
        if (!Known(found, reading)) {
            found.push_back(reading);
        }
    };
    FrameReadings readings;
    catalogue.Read(sent, readings);
    for (const FormatReading& reading : readings.ranked) {
        if (GivesNumber(reading, printed)) {
            add({fault, sent, reading.format, reading.Field(FieldKind::SiteCode),
                 printed.cardNumber});
        }
    }
    if (DataBitsGiveNumber(catalogue, sent, printed)) {
        add({fault, sent, std::nullopt, std::nullopt, printed.cardNumber});
    }
}

} // namespace

PrintedMatch MatchPrinted(const FormatCatalogue& catalogue, const Frame& read,
                          const PrintedNumber& printed) {
    PrintedMatch match;
    AddReadings(catalogue, read, printed, std::nullopt, match.readings);
    if (match.Explained()) {
        return match;
    }
    for (const FaultCase& fault : FaultCasesToTry()) {
        for (const Frame& sent : FramesSentThrough(read, fault)) {
            AddReadings(catalogue, sent, printed, fault, match.readings);
        }
    }
    if (!match.Explained()) {
        match.numberBits = NumberBitsIn(read, printed.cardNumber);
        match.failingFormats = FailingFormatsGiving(catalogue, read, printed);
    }
    return match;
}

} // namespace decoding
