#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace decoding {

// A card format written as text, key by key, in the words of a format file:
// the built-in table is written in these words, and a site's file is read
// into them, so that both go through the same parser and a built-in row can
// be copied into a file as it is. The members are named after the file's
// keys.
//
//   code_site, numero_carte, niveau, oem: positions, most significant first,
//       as ranges and single positions joined by commas ("2-9", "10,5,7"),
//       then " bcd" for BCD digits, then " = V" for the field's only value or
//       " défaut V" for the value written when none is given.
//   controles: "BIT paire|impaire COUVERTURE", where the cover is a list of
//       positions, "sauf modulo M = R" to leave out the positions p with
//       p mod M = R, and several such parts joined by " et "; or
//       "A-B xor octets C-D" for a check byte. Computed in the order listed.
//   fixes, exiges: "POSITIONS = BITS" ("1-4 = 1111"); fixes are only written,
//       exiges are written and required when decoding.
//   frequence: "très courant", "courant" or "rare" (the default).
struct FormatRow {
    std::string nom{};
    std::vector<std::string> aliases{};
    std::string description{};
    std::int64_t longueur = 0;
    std::string code_site{};
    std::string numero_carte{};
    std::string niveau{};
    std::string oem{};
    std::vector<std::string> controles{};
    std::vector<std::string> fixes{};
    std::vector<std::string> exiges{};
    std::string frequence{};
    std::string source{};
    bool non_confirme = false;

    friend bool operator==(const FormatRow&, const FormatRow&) = default;
};

// What is wrong with a row: the key at fault (and the element of a list, when
// the key holds one), and a French message that names the key.
struct RowFault {
    static constexpr std::size_t WholeKey = static_cast<std::size_t>(-1);

    std::string key;
    std::size_t item = WholeKey;
    std::string message;
};

} // namespace decoding
