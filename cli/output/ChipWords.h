#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/printed/ChipIdentifier.h"
#include "decoding/printed/PrintedIdentifier.h"
#include "io/OutputBuffer.h"

#include <string>

namespace twdecode {

// A card's chip identifier (an EM4100 ID, a 13.56 MHz UID) in the
// technician's words: how cards print it and what each kind of Wiegand
// reader sends for it.

// "  Identifiant EM4100 1A2B3C4D5E : imprimé 0725372254 (dix chiffres),
// 060,19806 (3+5) ou 03951966 (24 bits bas)", then one line per kind of
// reader: "  Un lecteur W26 envoie 26:0789ABD (code site 60, numéro 19806)".
void PutChipLines(OutputBuffer& out, const decoding::StandardParities& parities,
                  const decoding::ChipIdentifier& id);

// "l'UID de la carte, octets inversés, tronqué à 24 bits : les 24 bits de
// données (9B3FAA)", "écrit en hexadécimal (0x11D7 = 4567), le panneau
// l'affichant en décimal : H10301, numéro 4567": to follow "Le numéro
// imprimé est ".
std::string IdentifierReadingWords(const decoding::FormatCatalogue& catalogue,
                                   const decoding::PrintedOthers& printed,
                                   const decoding::IdentifierReading& reading);

} // namespace twdecode
