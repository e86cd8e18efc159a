// Every read form under every reading setting (plain, --decimal N,
// --decimal 3+5), the first byte choosing the setting: no crash, no undefined
// behaviour, every accepted read reads back as the same frame in every form
// and is written as valid UTF-8, TSV and JSON.

#include "TwdecodeChecks.h"

namespace {

using fuzzing::Require;
using namespace twdecode;

ReadSettings SettingsOf(std::uint8_t choice) {
    ReadSettings settings;
    if (choice % 3 == 1) {
        settings.decimal = DecimalReading{static_cast<std::int32_t>(choice % 70), false};
    } else if (choice % 3 == 2) {
        settings.decimal = DecimalReading{0, true};
    }
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzzing::TextOf(data, size);
    const ReadSettings settings = SettingsOf(fuzzing::TakeFront<std::uint8_t>(input));
    CardRead read;
    std::string fault;
    switch (ParseLine(input, settings, read, fault)) {
    case LineKind::Invalid:
        Require(!fault.empty() && fuzzing::IsUtf8(fault));
        break;
    case LineKind::Read:
        Require(read.parityComputed == (read.form == ReadForm::Decimal));
        if (read.form == ReadForm::Decimal) {
            // A keyboard read's frames always carry their computed parity.
            Require(forms::StrengthOf(read.frame) != forms::FrameStrength::NoneCorrect);
        }
        fuzzing::CheckRead(read, input);
        break;
    case LineKind::Skipped:
        break;
    case LineKind::NoRead:
        Require(false);
        break;
    }
    return 0;
}
