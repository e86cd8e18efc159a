#include "encoding/Encoder.h"

#include "decoding/formats/FormatEncoder.h"
#include "decoding/formats/StandardParityFormat.h"
#include "decoding/frames/Wording.h"
#include "encoding/KeypadEncoder.h"
#include "options/ShortenedArgument.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace twdecode {

namespace {

using decoding::FieldKind;
using decoding::FieldKindCount;
using decoding::FormatDefinition;

std::size_t IndexOf(FieldKind kind) {
    return static_cast<std::size_t>(kind);
}

// The option that gives each field, in FieldKind order, as the formats name
// it; the standard parity's first field is --code-systeme.
constexpr std::array<std::string_view, FieldKindCount> FieldOptions = {
    "--code-site", "--numero-carte", "--niveau", "--oem"};

// The values of the command line, in FieldKind order: as typed, for the
// messages, and as numbers.
struct GivenValues {
    std::array<std::optional<std::string_view>, FieldKindCount> typed{};
    decoding::FieldValues numbers{};

    bool Has(FieldKind kind) const { return typed[IndexOf(kind)].has_value(); }
    std::uint64_t Number(FieldKind kind) const { return numbers[IndexOf(kind)].value_or(0); }
};

// Reads the decimal values given; a usage fault names the first that is
// not a number. One beyond 64 bits reads as the largest, which no field
// holds, so the refusal still says the field's limit.
std::optional<std::string> ReadValues(const Options& options, GivenValues& given) {
    given.typed = {options.facility, options.cardNumber, options.issueLevel, options.oem};
    const std::array<std::string_view, FieldKindCount> spelled = {
        options.facilityOption, "--numero-carte", "--niveau", "--oem"};
    for (std::size_t i = 0; i < FieldKindCount; ++i) {
        const std::optional<std::string_view>& text = given.typed[i];
        if (!text) {
            continue;
        }
        if (!decoding::AllDigits(*text)) {
            return std::string(spelled[i]) + " " + ShortenedArgument(*text) +
                   " : pas un nombre décimal";
        }
        std::uint64_t value = 0;
        const auto result = std::from_chars(text->data(), text->data() + text->size(), value);
        if (result.ec == std::errc::result_out_of_range) {
            value = std::numeric_limits<std::uint64_t>::max();
        }
        given.numbers[i] = value;
    }
    return std::nullopt;
}

using Outcome = EncodingOutcome;

Outcome Refused(int status, std::string fault) {
    return {status, std::move(fault)};
}

// The writer, made at the first card so that a refusal prints no header.
class CardSink {
public:
    CardSink(const Options& options, OutputBuffer& out, bool colour)
        : options_(options), out_(out), colour_(colour) {}

    void Put(const EncodedCard& card) {
        if (!writer_) {
            writer_ = MakeWriter(options_.format, Job::Encode, out_, colour_);
        }
        writer_->Encoded(card);
    }
    bool Empty() const { return writer_ == nullptr; }

private:
    const Options& options_;
    OutputBuffer& out_;
    bool colour_;
    std::unique_ptr<ReportWriter> writer_;
};

// The core's refusal, with the value as it was typed: one beyond 64 bits
// reached the encoder as the largest number.
std::string RefusalMessage(const decoding::EncodingRefusal& refusal, const FormatDefinition& format,
                           const GivenValues& given) {
    std::string text = decoding::RefusalText(refusal, format);
    const std::string label(decoding::FieldLabel(refusal.field));
    const std::string shown = label + " " + std::to_string(refusal.value) + " ";
    const std::optional<std::string_view>& typed = given.typed[IndexOf(refusal.field)];
    if (typed && text.starts_with(shown)) {
        text.replace(label.size() + 1, shown.size() - label.size() - 2, ShortenedArgument(*typed));
    }
    return text;
}

// The first value given for a field the format lacks.
std::optional<decoding::EncodingRefusal> ValueForAbsentField(const FormatDefinition& format,
                                                             const GivenValues& given) {
    for (const FieldKind kind : decoding::AllFieldKinds) {
        if (given.Has(kind) && !format.Field(kind).Present()) {
            return decoding::EncodingRefusal{kind, decoding::EncodingRefusal::Reason::NotInFormat,
                                             given.Number(kind)};
        }
    }
    return std::nullopt;
}

// The options a format still needs: its fields that were given no value and
// have neither a fixed value nor a default. A card is never written with a
// value nobody chose.
std::vector<std::string_view> MissingOptions(const FormatDefinition& format,
                                             const GivenValues& given) {
    std::vector<std::string_view> missing;
    for (const FieldKind kind : decoding::AllFieldKinds) {
        const decoding::FieldLayout& field = format.Field(kind);
        if (field.Present() && !given.Has(kind) && !field.fixedValue && !field.defaultValue) {
            missing.push_back(FieldOptions[IndexOf(kind)]);
        }
    }
    return missing;
}

Outcome EncodeInFormat(const FormatDefinition& format, const GivenValues& given, CardSink& sink) {
    if (const auto absent = ValueForAbsentField(format, given)) {
        return Refused(UsageFault, RefusalMessage(*absent, format, given));
    }
    if (const auto missing = MissingOptions(format, given); !missing.empty()) {
        return Refused(UsageFault,
                       "--encoder " + format.name + " demande " + decoding::JoinedList(missing));
    }
    const decoding::CardEncoding encoding = decoding::EncodeCard(format, given.numbers);
    if (encoding.refusal) {
        return Refused(SomeFailed, RefusalMessage(*encoding.refusal, format, given));
    }
    sink.Put({format.name, false, encoding.written, encoding.frame});
    return {};
}

// --encoder tous: every format that has a field for each value given, needs
// no other, and holds the values, in the catalogue's standing order (the
// site's own formats, then the common ones, then the stricter).
Outcome EncodeInEveryFormat(const decoding::FormatCatalogue& catalogue, const GivenValues& given,
                            CardSink& sink) {
    for (const std::size_t index : catalogue.StandingOrder()) {
        const FormatDefinition& format = catalogue.Format(index);
        if (!decoding::TakesExactly(format, given.numbers)) {
            continue;
        }
        const decoding::CardEncoding encoding = decoding::EncodeCard(format, given.numbers);
        if (!encoding.refusal) {
            sink.Put({format.name, false, encoding.written, encoding.frame});
        }
    }
    if (sink.Empty()) {
        return Refused(SomeFailed, "--encoder tous : aucun format connu ne tient ces valeurs");
    }
    return {};
}

// The split of the standard parity over `length` bits, or a usage fault.
std::optional<decoding::Split> StandardSplit(const Options& options, std::int32_t length,
                                             std::string& fault) {
    const decoding::Split split =
        options.split
            ? decoding::Split{options.split->NBSC,
                              options.split->NBID.value_or(length - 2 - options.split->NBSC)}
            : decoding::DefaultSplit(length);
    if (split.NBSC + split.NBID != length - 2) {
        fault = "--partage " + std::to_string(split.NBSC) + "/" + std::to_string(split.NBID) +
                " : " + std::to_string(length - 2) + " bits entre les bits de parité à partager";
        return std::nullopt;
    }
    return split;
}

std::string TooLarge(std::string_view field, std::string_view typed,
                     const decoding::FieldLayout& bits, std::string_view name) {
    return std::string(field) + " " + ShortenedArgument(typed) + " : au plus " +
           std::to_string(bits.Largest()) + " (" + std::to_string(bits.Width()) + " bits) en " +
           std::string(name);
}

// The length of the standard parity, 3 to 48 bits; leading zeros are
// allowed, as in the lengths of reads (026).
std::optional<std::int32_t> StandardLength(std::string_view digits) {
    const std::string_view significant =
        digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    const std::uint64_t length = significant.size() > 2 ? 99 : std::stoul(std::string(significant));
    if (length < 3 || length > decoding::WidestSevenByteFrame) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(length);
}

// The standard parity's fields are the code système, when the split gives
// it bits, and the numéro de carte: a value for another, or none for the
// code système, is a usage fault.
std::optional<std::string> StandardFieldFault(const std::string& name, bool hasSystemCode,
                                              const GivenValues& given,
                                              std::string_view facilityOption) {
    if (given.Has(FieldKind::IssueLevel)) {
        return name + " n'a pas de niveau d'émission : retirez --niveau";
    }
    if (given.Has(FieldKind::OemCode)) {
        return name + " n'a pas de code OEM : retirez --oem";
    }
    if (hasSystemCode != given.Has(FieldKind::SiteCode)) {
        return hasSystemCode
                   ? "--encoder " + name + " demande --code-systeme"
                   : name + " n'a pas de code système : retirez " + std::string(facilityOption);
    }
    return std::nullopt;
}

// --encoder N: the window's standard parity with its split.
Outcome EncodeStandard(const Options& options, std::string_view target, const GivenValues& given,
                       CardSink& sink) {
    const std::optional<std::int32_t> N = StandardLength(target);
    if (!N) {
        return Refused(UsageFault, "--encoder " + std::string(target) +
                                       " : la parité standard demande une longueur de 3 à 48 bits");
    }
    std::string fault;
    const std::optional<decoding::Split> split = StandardSplit(options, *N, fault);
    if (!split) {
        return Refused(UsageFault, fault);
    }
    const FormatDefinition format = decoding::StandardParityFormat(*N, split->NBSC);
    const bool hasSystemCode = format.Field(FieldKind::SiteCode).Present();
    if (auto fieldFault =
            StandardFieldFault(format.name, hasSystemCode, given, options.facilityOption)) {
        return Refused(UsageFault, std::move(*fieldFault));
    }
    decoding::FieldValues fields{};
    if (hasSystemCode) {
        fields[IndexOf(FieldKind::SiteCode)] = given.Number(FieldKind::SiteCode);
    }
    fields[IndexOf(FieldKind::CardNumber)] = given.Number(FieldKind::CardNumber);
    // A split that leaves the card number no bit still shows it as 0; any
    // other number is refused as too large.
    decoding::FieldValues encoded = fields;
    if (!format.Field(FieldKind::CardNumber).Present() &&
        *fields[IndexOf(FieldKind::CardNumber)] == 0) {
        encoded[IndexOf(FieldKind::CardNumber)].reset();
    }
    const decoding::CardEncoding encoding = decoding::EncodeCard(format, encoded);
    if (encoding.refusal) {
        // The standard parity's first field is the window's code système.
        const FieldKind field = encoding.refusal->field;
        return Refused(SomeFailed,
                       TooLarge(field == FieldKind::SiteCode ? "code système" : "numéro de carte",
                                *given.typed[IndexOf(field)], format.Field(field), format.name));
    }
    sink.Put({format.name, true, fields, encoding.frame});
    return {};
}

// --encoder touche, --encoder pin: a keypad's frame.
Outcome EncodeForKeypad(const Options& options, CardSink& sink) {
    KeypadEncoding encoding = EncodeKeypad(options);
    if (!encoding.card) {
        return Refused(encoding.status, std::move(encoding.fault));
    }
    const KeypadCard& card = *encoding.card;
    sink.Put(
        {card.key ? "touche" : "pin", false, {}, card.frame, card.key, card.pin, card.pinCoding});
    return {};
}

Outcome Encode(const Options& options, const decoding::FormatCatalogue& catalogue, CardSink& sink) {
    if (options.EncodesKeypad()) {
        return EncodeForKeypad(options, sink);
    }
    if (std::string fault = KeypadOptionsForACard(options); !fault.empty()) {
        return Refused(UsageFault, std::move(fault));
    }
    GivenValues given;
    if (auto fault = ReadValues(options, given)) {
        return Refused(UsageFault, std::move(*fault));
    }
    const std::string_view target = *options.encodeTarget;
    if (decoding::AllDigits(target)) {
        return EncodeStandard(options, target, given, sink);
    }
    if (options.split) {
        return Refused(UsageFault, "--partage va avec --encoder suivi d'une longueur, pas d'un "
                                   "format");
    }
    if (decoding::SameIgnoringCase(target, "tous")) {
        return EncodeInEveryFormat(catalogue, given, sink);
    }
    const std::optional<std::size_t> index = catalogue.Find(target);
    if (!index) {
        return Refused(UsageFault, "--encoder " + std::string(target) +
                                       " : format inconnu (twdecode --liste-formats les donne "
                                       "tous), ou une longueur de 3 à 48 pour la parité standard");
    }
    return EncodeInFormat(catalogue.Format(*index), given, sink);
}

} // namespace

EncodingOutcome EncodeCards(const Options& options, const decoding::FormatCatalogue& catalogue,
                            OutputBuffer& out, bool colour) {
    CardSink sink(options, out, colour);
    return Encode(options, catalogue, sink);
}

} // namespace twdecode
