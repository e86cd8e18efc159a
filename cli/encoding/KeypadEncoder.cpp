#include "encoding/KeypadEncoder.h"

#include "decoding/frames/Wording.h"
#include "decoding/keypad/KeypadKey.h"
#include "decoding/keypad/KeypadPin.h"
#include "io/ExitStatus.h"
#include "options/ShortenedArgument.h"

#include <array>
#include <charconv>
#include <utility>

namespace twdecode {

namespace {

KeypadEncoding Refused(int status, std::string fault) {
    return {std::nullopt, status, std::move(fault)};
}

// Options as given or not, each with its name as typed.
using GivenOptions = std::array<std::pair<bool, std::string_view>, 4>;

// The name of the first option given, or empty.
std::string_view FirstGiven(const GivenOptions& options) {
    for (const auto& [given, name] : options) {
        if (given) {
            return name;
        }
    }
    return {};
}

// A card's options have no place in a keypad's frame.
std::string CardOptionsForAKeypad(const Options& options, std::string_view target) {
    const std::array<std::pair<bool, std::string_view>, 4> cardOptions{{
        {options.facility.has_value(), options.facilityOption},
        {options.cardNumber.has_value(), "--numero-carte"},
        {options.issueLevel.has_value(), "--niveau"},
        {options.oem.has_value(), "--oem"},
    }};
    for (const auto& [given, name] : cardOptions) {
        if (given) {
            return "--encoder " + std::string(target) +
                   " encode un clavier, pas une carte : "
                   "retirez " +
                   std::string(name);
        }
    }
    if (options.split) {
        return "--partage va avec --encoder suivi d'une longueur, pas d'un clavier";
    }
    return {};
}

KeypadEncoding EncodeKey(const Options& options) {
    if (options.pin || options.bcd) {
        return Refused(UsageFault, std::string(options.pin ? "--pin" : "--bcd") +
                                       " va avec --encoder pin, pas touche");
    }
    if (!options.key) {
        return Refused(UsageFault, "--encoder touche demande --touche");
    }
    const std::string_view typed = *options.key;
    if (typed.size() != 1 || !decoding::CodeOfKey(typed[0])) {
        return Refused(UsageFault, "--touche " + ShortenedArgument(typed) +
                                       " : une touche s'écrit 0 à 9, * ou #");
    }
    const std::string_view bits = options.keyBits.value_or("8");
    if (bits != "4" && bits != "8") {
        return Refused(UsageFault,
                       "--bits " + ShortenedArgument(bits) + " : 4 ou 8 pour une touche");
    }
    const std::int32_t length = bits == "4" ? decoding::ShortKeyLength : decoding::LongKeyLength;
    return {KeypadCard{*decoding::KeyFrame(typed[0], length), typed[0], {}, {}}, 0, {}};
}

KeypadEncoding EncodeBinaryPin(std::string_view typed) {
    std::uint64_t pin = 0;
    const auto [stop, error] = std::from_chars(typed.data(), typed.data() + typed.size(), pin);
    const std::string refusal = "--pin " + ShortenedArgument(typed) + " : ";
    if (error == std::errc{} && pin == decoding::ReaderErrorPin) {
        return Refused(SomeFailed, refusal + "valeur d'erreur du lecteur, pas un code PIN ; de 1 "
                                             "à 65534 en binaire");
    }
    if (error != std::errc{} || pin < 1 || pin > decoding::LargestBinaryPin) {
        return Refused(SomeFailed,
                       refusal + "de 1 à 65534 en binaire ; --bcd pour plus de chiffres");
    }
    const auto frame = decoding::BinaryPinFrame(static_cast<std::uint32_t>(pin));
    return {KeypadCard{*frame, std::nullopt, typed, "binaire"}, 0, {}};
}

KeypadEncoding EncodePin(const Options& options) {
    if (options.key || options.keyBits) {
        return Refused(UsageFault, std::string(options.key ? "--touche" : "--bits") +
                                       " va avec --encoder touche, pas pin");
    }
    if (!options.pin) {
        return Refused(UsageFault, "--encoder pin demande --pin");
    }
    const std::string_view typed = *options.pin;
    if (!decoding::AllDigits(typed)) {
        return Refused(UsageFault,
                       "--pin " + ShortenedArgument(typed) + " : un code PIN s'écrit en chiffres");
    }
    if (!options.bcd) {
        return EncodeBinaryPin(typed);
    }
    const auto frame = decoding::BcdPinFrame(typed);
    if (!frame) {
        return Refused(SomeFailed,
                       "--pin " + ShortenedArgument(typed) + " : au plus six chiffres en BCD");
    }
    return {KeypadCard{*frame, std::nullopt, typed, "BCD"}, 0, {}};
}

} // namespace

KeypadEncoding EncodeKeypad(const Options& options) {
    const std::string_view target = options.encodeTarget.value_or("");
    if (std::string fault = CardOptionsForAKeypad(options, target); !fault.empty()) {
        return Refused(UsageFault, std::move(fault));
    }
    return decoding::SameIgnoringCase(target, "touche") ? EncodeKey(options) : EncodePin(options);
}

std::string KeypadOptionsForACard(const Options& options) {
    const std::string_view keypadOption = FirstGiven({{
        {options.key.has_value(), "--touche"},
        {options.keyBits.has_value(), "--bits"},
        {options.pin.has_value(), "--pin"},
        {options.bcd, "--bcd"},
    }});
    if (keypadOption.empty()) {
        return {};
    }
    return std::string(keypadOption) + " va avec --encoder touche ou --encoder pin";
}

} // namespace twdecode
