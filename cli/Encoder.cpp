#include "Encoder.h"

#include "decoding/CardFormat.h"

#include <algorithm>
#include <charconv>
#include <limits>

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
    if (!AllDigits(text)) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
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
        if (split.NBSC + split.NBID != N - 2) {
            fault = "--partage " + std::to_string(split.NBSC) + "/" + std::to_string(split.NBID) +
                    " : " + std::to_string(N - 2) + " bits entre les bits de parité à partager";
            return false;
        }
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

std::string TooLarge(std::string_view field, std::string_view given, decoding::BitField bits,
                     std::string_view formatName) {
    return std::string(field) + " " + std::string(given) + " : au plus " +
           std::to_string(decoding::LargestValue(bits)) + " (" + std::to_string(bits.Width()) +
           " bits) en " + std::string(formatName);
}

} // namespace

int RunEncoder(const Options& options, OutputBuffer& out, bool colour, std::string& fault) {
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
    if (hasFacility && !ParseValue(*options.facility, facility)) {
        fault = "--code-systeme " + std::string(*options.facility) + " : pas un nombre décimal";
        return UsageFault;
    }
    if (!ParseValue(*options.cardNumber, cardNumber)) {
        fault = "--numero-carte " + std::string(*options.cardNumber) + " : pas un nombre décimal";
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
    const auto writer = MakeWriter(options.format, Job::Encode, out, colour);
    writer->Encoded({name, hasFacility, facility, cardNumber, encoding.frame});
    return AllDecoded;
}

} // namespace twdecode
