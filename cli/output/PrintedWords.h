#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/printed/PrintedMatch.h"
#include "io/OutputBuffer.h"
#include "run/ReadReport.h"

#include <span>
#include <string>

namespace twdecode {

// What a read says of the number printed on the card (--imprime), in the
// technician's words.

// "H10301, code site 123, numéro 4567", or "les 24 bits de données en
// décimal".
std::string PrintedReadingWords(const decoding::FormatCatalogue& catalogue,
                                const decoding::PrintedReading& reading);

// The state of the match as tables and JSON name it: "format" (a format
// gives the number as read), "donnees" (the data bits do, and no format),
// "defaut" (a wiring fault explains it), "aucun".
std::string_view PrintedStatus(const decoding::PrintedMatch& match);

// The lines of the text output, after the read's likeliest format:
// "Numéro imprimé 123/4567 : format H10301", "Le numéro imprimé correspond si
// les fils D0 et D1 sont inversés : H10301, code site 123, numéro 4567", or
// that nothing gives it and where the card number's bits lie.
void PutPrintedLines(OutputBuffer& out, const decoding::FormatCatalogue& catalogue,
                     const PrintedReport& printed);

} // namespace twdecode
