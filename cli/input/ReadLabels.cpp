#include "input/ReadLabels.h"

#include <algorithm>
#include <span>

namespace twdecode {

namespace {

// Words controllers, panels and reader tools write just before a read, in
// French and English.
constexpr std::string_view ReadWords[] = {
    "badge", "card", "carte", "credential", "frame", "lecture", "lu",     "lue",    "raw",   "read",
    "swipe", "tag",  "trame", "valeur",     "value", "wiegand", "badges", "cartes", "cards",
};

// Words before a number that is something else: addresses, hashes, serial
// numbers, versions, the reader's own identifier, errors and events.
constexpr std::string_view OtherWords[] = {
    "addr",     "address",  "adresse", "build",     "checksum",  "cle",      "clé",    "code",
    "commit",   "crc",      "crc16",   "crc32",     "device",    "dump",     "erreur", "err",
    "error",    "event",    "evt",     "événement", "evenement", "firmware", "fw",     "guid",
    "hash",     "id",       "ip",      "key",       "lecteur",   "mac",      "mask",   "masque",
    "md5",      "module",   "node",    "noeud",     "offset",    "pid",      "port",   "reader",
    "registre", "register", "rev",     "revision",  "révision",  "série",    "serie",  "serial",
    "session",  "sha",      "sha1",    "sha256",    "sn",        "statut",   "status", "tache",
    "tâche",    "task",     "tél",     "tel",       "phone",     "thread",   "token",  "uid",
    "uuid",     "ver",      "version",
};

// Words between a read's name and the read: "card ID", "carte n°".
constexpr std::string_view Qualifiers[] = {
    "id", "n°", "no", "nr", "num", "number", "numéro", "numero",
};

constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view word, std::string_view known) {
    return word.size() == known.size() && std::equal(word.begin(), word.end(), known.begin(),
                                                     [](char a, char b) { return Lower(a) == b; });
}

bool IsOneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [word](std::string_view known) { return SameWord(word, known); });
}

constexpr bool JoinsParts(char c) {
    return c == '_' || c == '-' || c == '/' || c == '.';
}

// Whether one of the parts of a compound name (card_data) is in `words`.
bool HasPartIn(std::string_view name, std::span<const std::string_view> words) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || JoinsParts(name[i])) {
            if (IsOneOf(name.substr(start, i - start), words)) {
                return true;
            }
            start = i + 1;
        }
    }
    return false;
}

bool IsNumber(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= '0' && c <= '9') || (Lower(c) >= 'a' && Lower(c) <= 'f') || c == 'x' ||
               c == 'X' || JoinsParts(c) || c == ':';
    });
}

} // namespace

std::span<const std::string_view> WordsNamingOther() {
    return OtherWords;
}

LabelKind KindOfLabel(std::string_view previous, std::string_view earlier) {
    if (previous.empty()) {
        return LabelKind::None;
    }
    if (HasPartIn(previous, ReadWords) ||
        (IsOneOf(previous, Qualifiers) && HasPartIn(earlier, ReadWords))) {
        return LabelKind::NamesARead;
    }
    if (HasPartIn(previous, OtherWords)) {
        return LabelKind::NamesOther;
    }
    return IsNumber(previous) ? LabelKind::Number : LabelKind::Word;
}

} // namespace twdecode
