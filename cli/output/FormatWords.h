#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatDefinition.h"
#include "decoding/formats/FormatReading.h"
#include "io/OutputBuffer.h"

#include <cstdint>
#include <string_view>

namespace twdecode {

// One format's reading of a read in the user's words, the same in every
// output: its fields with the format's vocabulary (code site, numéro de
// carte, niveau d'émission, code OEM) and its verdict, each failing check
// named with its bits.

// "code site 123, numéro de carte 4567": the fields the format has, in the
// order they are shown. A BCD field whose digits are not digits is
// "illisible".
void PutFormatFields(OutputBuffer& out, const decoding::FormatDefinition& format,
                     const decoding::FormatReading& reading);

// "parité correcte", "rien à vérifier", or every failure: "parité incorrecte :
// bit 26", "octet de contrôle incorrect : bits 33 à 40", "bit exigé incorrect :
// bit 2", "bits inutilisés non nuls : bits 26 à 32", "code site 12 au lieu de 217", "numéro de
// carte : chiffre BCD au-delà de 9".
void PutFormatVerdict(OutputBuffer& out, const decoding::FormatDefinition& format,
                      const decoding::FormatReading& reading, std::int32_t length);

// The reading's group as tables and JSON name it: "corrects", "sans_controle",
// "incorrects".
std::string_view GroupName(decoding::Verdict verdict);

// Every frame position a reading found wrong: check bits, check bytes,
// required bits, unused bits set, and the bits of a fixed value the frame
// does not carry.
std::uint64_t WrongPositions(const decoding::FormatDefinition& format,
                             const decoding::FormatReading& reading, const decoding::Frame& frame);

// The names of the formats the frame cannot tell from the probable one, in
// rank order, `separator` between them and `lastSeparator` before the last;
// nothing when there is none.
void PutTwinsOfProbable(OutputBuffer& out, const decoding::FormatCatalogue& catalogue,
                        const decoding::FrameReadings& readings, std::string_view separator,
                        std::string_view lastSeparator);

} // namespace twdecode
