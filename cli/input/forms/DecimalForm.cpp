#include "input/forms/DecimalForm.h"

#include "decoding/formats/FormatEncoder.h"
#include "decoding/frames/Wording.h"
#include "input/forms/Numbers.h"
#include "text/Utf8Text.h"

namespace twdecode::forms {

namespace {

constexpr std::uint64_t FacilityScale = 100000;
constexpr std::size_t MostFacilityAndCardDigits = 8;

// The number is the frame's data bits, the standard parity computed around
// them.
bool DataBitsOfLength(std::string_view text, std::uint64_t number, std::int32_t length,
                      const decoding::FormatCatalogue& catalogue, CardRead& read, FaultText fault) {
    if (length < 3 || length > decoding::WidestFrameLength) {
        return fault.Refuse([&] {
            return "--decimal " + std::to_string(length) + " : une longueur de 3 à 64 bits";
        });
    }
    decoding::FieldValues values{};
    values[static_cast<std::size_t>(decoding::FieldKind::CardNumber)] = number;
    const decoding::CardEncoding encoding =
        decoding::EncodeCard(catalogue.Standard().Format(length), values);
    if (encoding.refusal) {
        return fault.Refuse([&] {
            return QuotedInput(text) + " : plus de " + decoding::BitCount(length - 2) +
                   " de données pour une trame de " + decoding::BitCount(length);
        });
    }
    read.frame = encoding.frame;
    return true;
}

// Keyboard readers of this kind type the code site and the card number
// without saying in which format: the read stands for the card in every
// format that holds exactly those two values, the most likely first.
bool FacilityAndCard(std::string_view text, std::uint64_t number,
                     const decoding::FormatCatalogue& catalogue, CardRead& read, FaultText fault) {
    if (text.size() > MostFacilityAndCardDigits) {
        return fault.Refuse([&] {
            return QuotedInput(text) +
                   " : --decimal 3+5 lit au plus 8 chiffres (3 du code site, 5 du "
                   "numéro de carte)";
        });
    }
    const std::uint64_t facility = number / FacilityScale;
    const std::uint64_t cardNumber = number % FacilityScale;
    decoding::FieldValues values{};
    values[static_cast<std::size_t>(decoding::FieldKind::SiteCode)] = facility;
    values[static_cast<std::size_t>(decoding::FieldKind::CardNumber)] = cardNumber;
    bool first = true;
    for (const std::size_t index : catalogue.StandingOrder()) {
        const decoding::FormatDefinition& format = catalogue.Format(index);
        if (!decoding::TakesExactly(format, values)) {
            continue;
        }
        const decoding::CardEncoding encoding = decoding::EncodeCard(format, values);
        if (encoding.refusal) {
            continue;
        }
        if (first) {
            read.frame = encoding.frame;
            read.builtFor = index;
            first = false;
        } else {
            read.others.Add(encoding.frame, index);
        }
    }
    if (first) {
        return fault.Refuse([&] {
            return QuotedInput(text) + " : code site " + std::to_string(facility) +
                   " et numéro de carte " + std::to_string(cardNumber) +
                   " ne tiennent dans aucun format connu";
        });
    }
    return true;
}

} // namespace

bool ParseDecimalRead(std::string_view text, const DecimalReading& reading,
                      const decoding::FormatCatalogue& catalogue, CardRead& read, FaultText fault) {
    std::uint64_t number = 0;
    if (!ParseDecimal(text, number)) {
        return fault.Refuse(
            [&] { return QuotedInput(text) + " : avec --decimal, un nombre décimal attendu"; });
    }
    read.others.Clear();
    const bool decoded =
        reading.facilityAndCard
            ? FacilityAndCard(text, number, catalogue, read, fault)
            : DataBitsOfLength(text, number, reading.length, catalogue, read, fault);
    if (decoded) {
        read.form = ReadForm::Decimal;
        read.parityComputed = true;
    }
    return decoded;
}

namespace {

bool WrittenInDecimal(const TextShape& read, const ReadSettings& settings) {
    return settings.decimal && !read.text.empty() && OnlyOf(read.Seen(), AnyDigit);
}

bool ParseDecimalEntry(const TextShape& shape, const ReadSettings& settings, CardRead& read,
                       FaultText fault) {
    return ParseDecimalRead(shape.text, *settings.decimal, *settings.catalogue, read, fault);
}

} // namespace

const FormEntry DecimalEntry{WrittenInDecimal, nullptr, ParseDecimalEntry, AlwaysARead};

} // namespace twdecode::forms
