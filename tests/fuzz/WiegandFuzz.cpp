// A whole Wiegand decoding from seven arbitrary field texts and an arbitrary
// bit split, as the window chains it.

#include "FuzzChecks.h"
#include "decoding/frames/DisplayFormat.h"
#include "decoding/frames/WholeNumber.h"
#include "decoding/frames/Wiegand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using decoding::DecodedValue;
using decoding::WiegandFields;
using fuzzing::Require;

void RequireShownCorrectly(DecodedValue value) {
    const std::string text = decoding::ValueText(value, ".");
    Require(fuzzing::HasValueTextShape(text, '.'));
    Require(value >= 1e15L || text.find_first_not_of("0123456789") == std::string::npos);
}

// Each field is a value of at most L bits (which may round up to 2^L beyond 64
// bits), and 0 when its count is not positive.
void CheckFieldBounds(const WiegandFields& fields, std::int64_t L, std::int32_t NBSC,
                      std::int32_t NBID) {
    const DecodedValue limit = std::ldexp(DecodedValue{1}, static_cast<int>(L));
    for (const DecodedValue value : {fields.SCValue, fields.IDValue}) {
        Require(fuzzing::IsDecodedValue(value) && value <= limit);
        RequireShownCorrectly(value);
    }
    Require(NBSC > 0 || fields.SCValue == 0);
    Require(NBID > 0 || fields.IDValue == 0);
}

// With a split that fills the frame exactly, the two fields side by side are
// the bits between the parity bits, and the parity bits count for nothing.
void CheckFillingSplit(const std::string& cardBits, std::int32_t NBSC) {
    const auto L = static_cast<std::int32_t>(cardBits.size());
    if (L < 2) {
        return;
    }
    const std::int32_t systemBits = (NBSC < 0 ? -(NBSC + 1) : NBSC) % (L - 1);
    const std::int32_t cardNumberBits = L - 2 - systemBits;
    const WiegandFields fields = decoding::ExtractFields(cardBits, systemBits, cardNumberBits);

    std::string flippedParity = cardBits;
    flippedParity.front() = flippedParity.front() == '1' ? '0' : '1';
    flippedParity.back() = flippedParity.back() == '1' ? '0' : '1';
    const WiegandFields flipped =
        decoding::ExtractFields(flippedParity, systemBits, cardNumberBits);
    Require(flipped.SCValue == fields.SCValue && flipped.IDValue == fields.IDValue);

    if (L - 2 <= 64) {
        const DecodedValue middle = decoding::BinToDec(cardBits.substr(1, L - 2));
        Require(fields.SCValue * std::ldexp(DecodedValue{1}, cardNumberBits) + fields.IDValue ==
                middle);
    }
}

void CheckDefaultHalf(std::int32_t frameLength) {
    const std::int64_t withoutParity = std::int64_t{frameLength} - 2;
    const std::int64_t twice = 2 * std::int64_t{decoding::DefaultHalf(frameLength)};
    if (frameLength >= INT32_MIN + 2) {
        // Halving truncates toward zero: at most one bit is lost, on the zero side.
        Require(withoutParity - twice >= -1 && withoutParity - twice <= 1);
        Require(std::abs(twice) <= std::abs(withoutParity));
    }
}

void Decode(const std::array<std::string_view, 7>& texts, std::int32_t NBSC, std::int32_t NBID) {
    const std::int32_t frameLength = decoding::ParseWholeNumber(texts[0]);
    const std::string rawBits =
        decoding::RawBitsOf({texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]});
    Require(rawBits.find_first_not_of("01") == std::string::npos && rawBits.size() >= 48);

    const std::string cardBits = decoding::CardBitsOf(rawBits, frameLength);
    const auto taken = static_cast<std::size_t>(
        std::clamp<std::int64_t>(frameLength, 0, static_cast<std::int64_t>(rawBits.size())));
    Require(cardBits == rawBits.substr(0, taken));

    const auto L = static_cast<std::int64_t>(cardBits.size());
    const WiegandFields fields = decoding::ExtractFields(cardBits, NBSC, NBID);
    CheckFieldBounds(fields, L, NBSC, NBID);
    if (NBID >= L) {
        Require(fields.IDValue == decoding::BinToDec(cardBits));
    }
    const std::int32_t half = decoding::DefaultHalf(frameLength);
    CheckFieldBounds(decoding::ExtractFields(cardBits, half, half), L, half, half);
    CheckFillingSplit(cardBits, NBSC);
    CheckDefaultHalf(frameLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzzing::TextOf(data, size);
    const auto NBSC = fuzzing::TakeFront<std::int32_t>(input);
    const auto NBID = fuzzing::TakeFront<std::int32_t>(input);
    const std::array<std::string_view, 7> texts = fuzzing::SevenTexts(input);
    try {
        Decode(texts, NBSC, NBID);
    } catch (const decoding::ConversionFailure& failure) {
        // The failure names one of the field texts, and that text is no number.
        const auto named = std::find(texts.begin(), texts.end(), failure.OffendingText());
        Require(named != texts.end() && !fuzzing::IsWholeNumber(*named));
        fuzzing::RequireFailureQuotes(failure, *named);
    }
    return 0;
}
