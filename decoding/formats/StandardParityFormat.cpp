#include "decoding/formats/StandardParityFormat.h"

#include <algorithm>
#include <string>

namespace decoding {

namespace {

CheckRule ParityOver(CheckKind kind, std::int32_t bit, std::int32_t from, std::int32_t to) {
    return {kind, {bit, bit}, {CoverPart{{{from, to}}}}};
}

} // namespace

FormatDefinition StandardParityFormat(std::int32_t length, std::int32_t NBSC) {
    FormatDefinition format;
    format.name = std::to_string(length) + " bits";
    format.description = "parité standard";
    format.length = length;
    const std::int32_t dataBits = std::max(0, length - 2);
    NBSC = std::clamp(NBSC, 0, dataBits);
    if (NBSC > 0) {
        format.fields[static_cast<std::size_t>(FieldKind::SiteCode)].positions = {{2, 1 + NBSC}};
    }
    if (dataBits - NBSC > 0) {
        format.fields[static_cast<std::size_t>(FieldKind::CardNumber)].positions = {
            {2 + NBSC, length - 1}};
    }
    if (length >= 3) {
        const std::int32_t covered = (dataBits + 1) / 2;
        format.checks = {ParityOver(CheckKind::EvenParity, 1, 2, 1 + covered),
                         ParityOver(CheckKind::OddParity, length, length - covered, length - 1)};
    }
    return format;
}

} // namespace decoding
