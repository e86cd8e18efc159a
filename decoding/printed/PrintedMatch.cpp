#include "decoding/printed/PrintedMatch.h"

#include "decoding/printed/NumberBits.h"

#include <algorithm>

namespace decoding {

namespace {

bool FieldsGiveNumber(const FormatReading& reading, const PrintedNumber& printed) {
    return reading.Field(FieldKind::CardNumber) == printed.cardNumber &&
           (!printed.siteCode || reading.Field(FieldKind::SiteCode) == printed.siteCode);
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

// One search for a printed number. The frames it reads are many (every
// fault, every value of lost bits): they share one storage for readings.
class Search {
public:
    Search(const FormatCatalogue& catalogue, const PrintedNumber& printed)
        : catalogue_(catalogue), printed_(printed) {}

    // Every reading of the sent frame that gives the number, formats in rank
    // order first. Lost bits tried with each value give the same format more
    // than once: the first is kept.
    void Add(const Frame& sent, const std::optional<FaultCase>& fault,
             std::vector<PrintedReading>& found) {
        const auto add = [&](PrintedReading reading) {
            if (!Known(found, reading)) {
                found.push_back(reading);
            }
        };
        catalogue_.Read(sent, readings_);
        for (const FormatReading& reading : readings_.ranked) {
            if (GivesPrinted(reading, printed_)) {
                add({fault, sent, reading.format, reading.Field(FieldKind::SiteCode),
                     printed_.cardNumber});
            }
        }
        if (DataBitsGiveNumber(catalogue_, sent, printed_)) {
            add({fault, sent, std::nullopt, std::nullopt, printed_.cardNumber});
        }
    }

    // What would give the number but for a failing check: worth naming when
    // nothing else does.
    std::vector<std::size_t> FailingFormats(const Frame& read) {
        std::vector<std::size_t> formats;
        catalogue_.Read(read, readings_);
        for (const FormatReading& reading : readings_.ranked) {
            if (reading.verdict == Verdict::ChecksFail && FieldsGiveNumber(reading, printed_)) {
                formats.push_back(reading.format);
            }
        }
        return formats;
    }

private:
    const FormatCatalogue& catalogue_;
    const PrintedNumber& printed_;
    FrameReadings readings_;
};

} // namespace

namespace {

// The frames the read may stand for: itself, and when its first and last
// bits were computed, the same data bits with every other value of theirs.
std::vector<Frame> ReadFrames(const Frame& read, bool parityComputed) {
    if (!parityComputed || read.length < 3) {
        return {read};
    }
    const std::uint64_t first = std::uint64_t{1} << static_cast<unsigned>(read.length - 1);
    std::vector<Frame> frames;
    for (const std::uint64_t edges : {std::uint64_t{0}, std::uint64_t{1}, first, first | 1U}) {
        frames.push_back({read.length, (read.bits & ~(first | 1U)) | edges});
    }
    // The read itself first: what it gives as read is what it says.
    std::stable_partition(frames.begin(), frames.end(),
                          [&](const Frame& frame) { return frame == read; });
    return frames;
}

} // namespace

// A format whose checks fail says nothing a technician can trust: it gives
// the number only with its checks passed, or with none to check.
bool GivesPrinted(const FormatReading& reading, const PrintedNumber& printed) {
    return reading.verdict != Verdict::ChecksFail && FieldsGiveNumber(reading, printed);
}

PrintedMatch MatchPrinted(const FormatCatalogue& catalogue, const Frame& read,
                          const PrintedNumber& printed, const PrintedContext& context) {
    PrintedMatch match;
    Search search(catalogue, printed);
    if (context.decimalNumber) {
        search.Add(read, std::nullopt, match.readings);
        if (match.Explained()) {
            return match;
        }
    }
    match.identifiers = MatchIdentifier(catalogue, read, context.others);
    if (match.Explained() || !context.decimalNumber) {
        if (!match.Explained()) {
            match.numberBits = NumberBitsIn(read, printed.cardNumber);
        }
        return match;
    }
    for (const FaultCase& fault : FaultCasesToTry()) {
        for (const Frame& asRead : ReadFrames(read, context.parityComputed)) {
            for (const Frame& sent : FramesSentThrough(asRead, fault)) {
                search.Add(sent, fault, match.readings);
            }
        }
    }
    if (!match.Explained()) {
        match.numberBits = NumberBitsIn(read, printed.cardNumber);
        match.failingFormats = search.FailingFormats(read);
    }
    return match;
}

} // namespace decoding
