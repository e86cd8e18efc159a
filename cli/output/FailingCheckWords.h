#pragma once

#include "decoding/formats/FailingChecks.h"
#include "io/OutputBuffer.h"

namespace twdecode {

// A candidate format's failing checks for the tables, each with its kind
// (parite, octet_controle, bits_exiges, bits_inutilises, valeur_fixe,
// chiffre_bcd), its bits and what it expected; the text names them in its
// own words (FormatWords).

// One TSV cell, the checks separated by "; ": "parite bit 26 impaire sur
// 14-25", "octet_controle bits 33-40 attendu 171 lu 12", "bits_exiges bits 2
// attendu 1 lu 0", "bits_inutilises bits 26-29", "valeur_fixe code_site bits
// 2,8 attendu 217 lu 91", "chiffre_bcd numero_carte chiffre 2 bits 5-8 lu 12".
void PutFailingChecksCell(OutputBuffer& out, const decoding::FormatDefinition& format,
                          const decoding::FormatReading& reading, const decoding::Frame& frame);

// A JSON array of one object per check: {"type":"parite","bit":26,
// "parite":"impaire","sur":[14,15,…,25]}, {"type":"octet_controle","bits":[33,
// …,40],"attendu":171,"lu":12}, {"type":"bits_exiges","bits":[2],
// "attendu":"1","lu":"0"}, {"type":"bits_inutilises","bits":[26,27,28,29]},
// {"type":"valeur_fixe","champ":"code_site","bits":[2,8],"attendu":217,
// "lu":91}, {"type":"chiffre_bcd","champ":"numero_carte","chiffre":2,
// "bits":[5,6,7,8],"lu":12}.
void PutFailingChecksJson(OutputBuffer& out, const decoding::FormatDefinition& format,
                          const decoding::FormatReading& reading, const decoding::Frame& frame);

// The kind as both tables name it.
std::string_view FailingCheckName(decoding::FailingCheckKind kind);

// A field as the tables name it: code_site, numero_carte, niveau, oem.
std::string_view FieldKey(decoding::FieldKind kind);

} // namespace twdecode
