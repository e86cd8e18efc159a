/*
 * Builds one card, or one per fitting format, from the texts of the options and writes it.
 * RunEncoder sends "tous" to EncodeInEveryFormat; otherwise it resolves the target to a format,
 * compares the fields given with those the format has, parses the values, encodes and writes, in
 * that order. The first obstacle stops the work, with its reason in fault. Options that do not fit
 * together or values that are not numbers give UsageFault, while numbers too large for the format
 * give SomeFailed.
 */
#include "Encoder.h"

#include "decoding/CardFormat.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

namespace twdecode {

namespace {

std::string KnownFormatNames() {
    std::string names;
    for (const decoding::CardFormat& format : decoding::KnownFormats()) {
        names += std::string(format.name) + ", ";
    }
    return names + "ou une longueur de 3 à 48 pour la parité standard";
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A decimal value; one beyond 64 bits reads as the largest, which no field
// holds, so the message still says the field's limit.
bool ParseValue(std::string_view text, std::uint64_t& value) {
    // from_chars would accept "12a" as 12, so the whole text is checked for digits first; a sign
    // or an empty text fails here as well.
    if (!AllDigits(text)) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value as it was, so it must be set here.
    if (result.ec == std::errc::result_out_of_range) {
        value = std::numeric_limits<std::uint64_t>::max();
    }
    return true;
}

// The format to encode, or a usage fault.
bool ResolveFormat(const Options& options, decoding::CardFormat& format, std::string& name,
                   std::string& fault) {
    const std::string_view target = *options.encodeTarget;
    if (AllDigits(target)) {
        // Leading zeros are allowed, as in the lengths of reads (026).
        const std::string_view digits =
            target.substr(std::min(target.find_first_not_of('0'), target.size() - 1));
        // Three or more significant digits become 99, past the limit, so stoul never meets a
        // number it cannot hold. "026" gives 26; "000" keeps its last zero and is refused as 0.
        const std::uint64_t length = digits.size() > 2 ? 99 : std::stoul(std::string(digits));
        if (length < 3 || length > decoding::LargestFrameLength) {
            fault = "--encoder " + std::string(target) +
                    " : la parité standard demande une longueur de 3 à 48 bits";
            return false;
        }
        const auto N = static_cast<std::int32_t>(length);
        const decoding::Split split =
            options.split
                ? decoding::Split{options.split->NBSC,
                                  options.split->NBID.value_or(N - 2 - options.split->NBSC)}
                : decoding::DefaultSplit(N);
        // The two parity bits are not shared out: for 26 bits, 8/16 makes 24 and passes, 8/15
        // makes 23 and is refused.
        if (split.NBSC + split.NBID != N - 2) {
            fault = "--partage " + std::to_string(split.NBSC) + "/" + std::to_string(split.NBID) +
                    " : " + std::to_string(N - 2) + " bits entre les bits de parité à partager";
            return false;
        }
        // NBSC alone is enough, as the sum just checked fixes NBID.
        format = decoding::StandardFormat(N, split.NBSC);
        name = std::to_string(N) + " bits";
        return true;
    }
    if (options.split) {
        fault = "--partage va avec --encoder suivi d'une longueur, pas d'un format";
        return false;
    }
    const decoding::CardFormat* known = decoding::FindFormat(target);
    if (known == nullptr) {
        fault = "--encoder " + std::string(target) +
                " : format inconnu ; formats connus : " + KnownFormatNames();
        return false;
    }
    format = *known;
    name = known->name;
    return true;
}

// Quotes the value as it was typed, because the parsed one may have been capped. For 300 in an
// 8-bit field the message gives 255 as the largest value.
std::string TooLarge(std::string_view field, std::string_view given, decoding::BitField bits,
                     std::string_view formatName) {
    return std::string(field) + " " + std::string(given) + " : au plus " +
           std::to_string(decoding::LargestValue(bits)) + " (" + std::to_string(bits.Width()) +
           " bits) en " + std::string(formatName);
}

// Folds ASCII capitals of the first text only, so the second must be given in lower case: 'T' (84)
// + 32 is 't' (116). Texts of different lengths are unequal.
bool SameIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

// The decimal values given; a usage fault when one is not a number.
bool ParseValues(const Options& options, std::uint64_t& facility, std::uint64_t& cardNumber,
                 std::string& fault) {
    // A facility left out is no fault here and keeps the caller's 0; the card number must have
    // been given.
    if (options.facility && !ParseValue(*options.facility, facility)) {
        fault = "--code-systeme " + std::string(*options.facility) + " : pas un nombre décimal";
        return false;
    }
    if (!ParseValue(*options.cardNumber, cardNumber)) {
        fault = "--numero-carte " + std::string(*options.cardNumber) + " : pas un nombre décimal";
        return false;
    }
    return true;
}

// --encoder tous: every known format that has the fields given, and only
// those, and holds their values, in the order of the table (the commonest
// first).
int EncodeInEveryFormat(const Options& options, OutputBuffer& out, bool colour,
                        std::string& fault) {
    if (options.issueLevel || options.oem) {
        fault = options.issueLevel
                    ? "aucun format connu n'a de niveau d'émission : retirez --niveau"
                    : "aucun format connu n'a de code OEM : retirez --oem";
        return UsageFault;
    }
    std::uint64_t facility = 0;
    std::uint64_t cardNumber = 0;
    if (!ParseValues(options, facility, cardNumber, fault)) {
        return UsageFault;
    }
    const bool hasFacility = options.facility.has_value();
    // Made at the first card that fits, so a null writer after the loop means that no format did.
    std::unique_ptr<ReportWriter> writer;
    for (const decoding::CardFormat& format : decoding::KnownFormats()) {
        // Skipped both ways: a format without a facility would drop the one given, and a format
        // with one would get a 0 that was never asked for.
        if (format.facility.Present() != hasFacility) {
            continue;
        }
        const decoding::Encoding encoding = decoding::Encode(format, facility, cardNumber);
        // A value that is too large only rules out this format.
        if (encoding.fault != decoding::EncodingFault::None) {
            continue;
        }
        if (!writer) {
            writer = MakeWriter(options.format, Job::Encode, out, colour);
        }
        writer->Encoded({format.name, hasFacility, facility, cardNumber, encoding.frame});
    }
    if (!writer) {
        fault = "--encoder tous : aucun format connu ne tient ces valeurs";
        return SomeFailed;
    }
    return AllDecoded;
}

} // namespace

// The options must hold a target and a card number, as both are dereferenced without a test.
int RunEncoder(const Options& options, OutputBuffer& out, bool colour, std::string& fault) {
    if (SameIgnoringCase(*options.encodeTarget, "tous")) {
        return EncodeInEveryFormat(options, out, colour, fault);
    }
    decoding::CardFormat format;
    std::string name;
    if (!ResolveFormat(options, format, name, fault)) {
        return UsageFault;
    }
    // No format of the table has an issue level or an OEM code yet: a value
    // for either names the field the format lacks.
    if (options.issueLevel) {
        fault = name + " n'a pas de niveau d'émission : retirez --niveau";
        return UsageFault;
    }
    if (options.oem) {
        fault = name + " n'a pas de code OEM : retirez --oem";
        return UsageFault;
    }
    // After these two tests options.facility is set exactly when the format has the field, so the
    // 0 below stays only where the field is absent.
    const bool hasFacility = format.facility.Present();
    if (hasFacility && !options.facility) {
        fault = "--encoder " + name + " demande --code-systeme";
        return UsageFault;
    }
    if (!hasFacility && options.facility) {
        fault = name + " n'a pas de code système : retirez --code-systeme";
        return UsageFault;
    }
    std::uint64_t facility = 0;
    std::uint64_t cardNumber = 0;
    if (!ParseValues(options, facility, cardNumber, fault)) {
        return UsageFault;
    }
    const decoding::Encoding encoding = decoding::Encode(format, facility, cardNumber);
    switch (encoding.fault) {
    case decoding::EncodingFault::FacilityTooLarge:
        fault = TooLarge("code système", *options.facility, format.facility, name);
        return SomeFailed;
    case decoding::EncodingFault::CardNumberTooLarge:
        fault = TooLarge("numéro de carte", *options.cardNumber, format.cardNumber, name);
        return SomeFailed;
    case decoding::EncodingFault::None:
        break;
    }
    // The writer is made last, so a refused card never reaches one.
    const auto writer = MakeWriter(options.format, Job::Encode, out, colour);
    writer->Encoded({name, hasFacility, facility, cardNumber, encoding.frame});
    return AllDecoded;
}

} // namespace twdecode
