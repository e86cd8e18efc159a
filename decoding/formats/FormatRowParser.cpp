#include "decoding/formats/FormatRowParser.h"

#include "decoding/frames/Frame.h"
#include "decoding/frames/Wording.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <span>
#include <string_view>

namespace decoding {

namespace {

// Thrown inside the parser only, and caught by ParseFormatRow: the first
// fault ends the reading of a row.
struct Refusal {
    RowFault fault;
};

[[noreturn]] void Refuse(std::string key, std::size_t item, std::string message) {
    throw Refusal{{std::move(key), item, std::move(message)}};
}

// Keys are written without accents, so a value may be too: "defaut" reads
// as "défaut", "tres courant" as "très courant".
bool SameWord(std::string_view text, std::string_view accented, std::string_view plain) {
    return text == accented || text == plain;
}

// The words of a text, split at blanks; a comma keeps a list in one word, so
// "10, 5, 7" reads as "10,5,7".
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i] == ' ' || text[i] == '\t';
        if (!blank && start == std::string_view::npos) {
            start = i;
        } else if (blank && start != std::string_view::npos) {
            words.push_back(text.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    std::vector<std::string_view> joined;
    for (const std::string_view word : words) {
        const bool continues =
            !joined.empty() && (joined.back().back() == ',' || word.front() == ',');
        if (continues) {
            const char* begin = joined.back().data();
            joined.back() = std::string_view(begin, word.data() + word.size() - begin);
        } else {
            joined.push_back(word);
        }
    }
    return joined;
}

std::optional<std::uint64_t> Number(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

// What one row item is being read: the key and element, for the fault, and
// the whole text, for quoting it.
struct Context {
    std::string_view key;
    std::size_t item = RowFault::WholeKey;
    std::string_view text;

    [[noreturn]] void Fail(const std::string& what) const {
        Refuse(std::string(key), item, std::string(key) + " : " + what);
    }
    [[noreturn]] void Malformed(const std::string& expected) const {
        Fail(Quoted(text) + " : attendu " + expected);
    }
};

constexpr std::string_view PositionsShape = "des positions comme « 2-9 » ou « 10,5,7 »";

class RowParser {
public:
    explicit RowParser(const FormatRow& row) : row_(row) {}

    FormatDefinition Parse() {
        ParseNames();
        ParseLength();
        ParseField(FieldKind::SiteCode, "code_site", row_.code_site);
        ParseField(FieldKind::CardNumber, "numero_carte", row_.numero_carte);
        ParseField(FieldKind::IssueLevel, "niveau", row_.niveau);
        ParseField(FieldKind::OemCode, "oem", row_.oem);
        if (std::none_of(format_.fields.begin(), format_.fields.end(),
                         [](const FieldLayout& field) { return field.Present(); })) {
            Refuse("numero_carte", RowFault::WholeKey,
                   "numero_carte : un format a au moins un champ (numero_carte, code_site, "
                   "niveau ou oem)");
        }
        format_.written = ParseConstraints("fixes", row_.fixes);
        format_.required = ParseConstraints("exiges", row_.exiges);
        ParseChecks();
        ParseCommonness();
        format_.source = row_.source;
        format_.unconfirmed = row_.non_confirme;
        return std::move(format_);
    }

private:
    void ParseNames() {
        if (row_.nom.empty()) {
            Refuse("nom", RowFault::WholeKey, "nom : obligatoire");
        }
        RequireName({"nom", RowFault::WholeKey, row_.nom});
        format_.name = row_.nom;
        for (std::size_t i = 0; i < row_.aliases.size(); ++i) {
            const Context context{"aliases", i, row_.aliases[i]};
            RequireName(context);
            const auto same = [&](const std::string& other) {
                return SameIgnoringCase(other, row_.aliases[i]);
            };
            if (same(format_.name) ||
                std::any_of(format_.aliases.begin(), format_.aliases.end(), same)) {
                context.Fail(Quoted(row_.aliases[i]) + " est déjà un nom de ce format");
            }
            format_.aliases.push_back(row_.aliases[i]);
        }
        RequireOneLine("description", row_.description);
        RequireOneLine("source", row_.source);
        format_.description = row_.description;
    }

    // Free texts are shown in tables, one line each.
    static void RequireOneLine(std::string_view key, std::string_view text) {
        const bool control = std::any_of(text.begin(), text.end(),
                                         [](char c) { return (c >= 0 && c < 0x20) || c == 0x7F; });
        if (control) {
            Refuse(std::string(key), RowFault::WholeKey,
                   std::string(key) + " : une seule ligne, sans caractère de contrôle");
        }
    }

    // --encoder reads a name of digits as a length, "tous" as every format
    // and "touche" and "pin" as a keypad's frames: a format so named could
    // never be encoded.
    static void RequireName(const Context& context) {
        if (!IsFormatName(context.text)) {
            context.Fail(Quoted(context.text) + " : un nom est fait de lettres sans accent (A à Z, "
                                                "a à z), de chiffres et de « - _ . + »");
        }
        if (context.text.find_first_not_of("0123456789") == std::string_view::npos) {
            context.Fail(Quoted(context.text) +
                         " : un nom n'est pas fait que de chiffres, que --encoder lit comme "
                         "une longueur");
        }
        if (SameIgnoringCase(context.text, "tous")) {
            context.Fail(Quoted(context.text) +
                         " : nom réservé à --encoder tous, qui encode dans tous les formats");
        }
        if (SameIgnoringCase(context.text, "touche") || SameIgnoringCase(context.text, "pin")) {
            context.Fail(Quoted(context.text) + " : nom réservé à --encoder " +
                         std::string(context.text.size() == 3 ? "pin" : "touche") +
                         ", qui encode la trame d'un clavier");
        }
    }

    void ParseLength() {
        if (row_.longueur == 0) {
            Refuse("longueur", RowFault::WholeKey, "longueur : obligatoire, de 1 à 64 bits");
        }
        if (!IsFormatLength(row_.longueur)) {
            Refuse("longueur", RowFault::WholeKey, LengthOutOfRange(std::to_string(row_.longueur)));
        }
        format_.length = static_cast<std::int32_t>(row_.longueur);
    }

    // "2-9", "10,5,7", "1-4,9": positions within the length, each once.
    PositionList Positions(const Context& context, std::string_view word) const {
        PositionList list;
        std::size_t start = 0;
        while (start <= word.size()) {
            const std::size_t comma = std::min(word.find(',', start), word.size());
            const std::string_view item = Trimmed(word.substr(start, comma - start));
            const std::size_t dash = item.find('-');
            const auto first = Number(item.substr(0, dash));
            const auto last =
                dash == std::string_view::npos ? first : Number(item.substr(dash + 1));
            if (!first || !last) {
                context.Malformed(std::string(PositionsShape));
            }
            if (*first > *last) {
                context.Fail("l'intervalle " + Quoted(item) + " est à l'envers");
            }
            for (const std::uint64_t position : {*first, *last}) {
                if (position == 0) {
                    context.Fail("la position 0 n'existe pas (la première est 1)");
                }
                if (position > static_cast<std::uint64_t>(format_.length)) {
                    context.Fail("la position " + std::to_string(position) +
                                 " dépasse la longueur " + std::to_string(format_.length));
                }
            }
            list.push_back({static_cast<std::int32_t>(*first), static_cast<std::int32_t>(*last)});
            start = comma + 1;
        }
        return list;
    }

    // Marks positions as used by `owner` ("dans code_site"); a position used
    // twice is a fault.
    void Occupy(const Context& context, const PositionList& list, const std::string& owner,
                const std::string& what) {
        for (const PositionSpan& span : list) {
            for (std::int32_t position = span.first; position <= span.last; ++position) {
                std::string& current = owners_[static_cast<std::size_t>(position)];
                if (current == owner) {
                    context.Fail("la position " + std::to_string(position) +
                                 " est donnée deux fois");
                }
                if (!current.empty()) {
                    context.Fail(what + std::to_string(position) + " est déjà " + current);
                }
                current = owner;
            }
        }
    }

    void ParseField(FieldKind kind, std::string_view key, std::string_view text) {
        if (text.empty()) {
            return;
        }
        const Context context{key, RowFault::WholeKey, text};
        const std::vector<std::string_view> words = Words(text);
        if (words.empty()) {
            context.Malformed(std::string(PositionsShape));
        }
        FieldLayout& field = format_.fields[static_cast<std::size_t>(kind)];
        field.positions = Positions(context, words[0]);
        Occupy(context, field.positions, "dans " + std::string(key), "la position ");
        std::size_t next = 1;
        if (next < words.size() && words[next] == "bcd") {
            field.bcd = true;
            ++next;
            if (field.Width() % 4 != 0) {
                context.Fail("un champ bcd a des chiffres de 4 bits, pas " +
                             Counted(static_cast<std::size_t>(field.Width()), "bit"));
            }
        }
        if (next == words.size()) {
            return;
        }
        const std::string_view word = words[next];
        const bool isDefault = SameWord(word, "défaut", "defaut");
        if ((word != "=" && !isDefault) || next + 2 != words.size()) {
            context.Malformed("des positions, puis « bcd », « = VALEUR » ou « défaut VALEUR »");
        }
        const auto value = Number(words[next + 1]);
        if (!value) {
            context.Malformed("un nombre décimal après " + Quoted(word));
        }
        if (*value > field.Largest()) {
            context.Fail(std::to_string(*value) + " dépasse " + std::to_string(field.Largest()) +
                         ", le plus grand que le champ contient");
        }
        (isDefault ? field.defaultValue : field.fixedValue) = *value;
    }

    std::vector<BitConstraint> ParseConstraints(std::string_view key,
                                                const std::vector<std::string>& texts) {
        std::vector<BitConstraint> constraints;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Context context{key, i, texts[i]};
            const std::vector<std::string_view> words = Words(texts[i]);
            if (words.size() != 3 || words[1] != "=" ||
                words[2].find_first_not_of("01") != std::string_view::npos) {
                context.Malformed("« POSITIONS = BITS » comme « 1-4 = 1111 »");
            }
            BitConstraint constraint{Positions(context, words[0]), std::string(words[2])};
            const std::size_t count = Expand(constraint.positions).size();
            if (constraint.bits.size() != count) {
                context.Fail(Counted(count, "position") + " mais " +
                             Counted(constraint.bits.size(), "bit"));
            }
            Occupy(context, constraint.positions, "dans " + std::string(key), "la position ");
            constraints.push_back(std::move(constraint));
        }
        return constraints;
    }

    std::vector<CoverPart> Cover(const Context& context,
                                 std::span<const std::string_view> words) const {
        std::vector<CoverPart> cover;
        std::size_t next = 0;
        while (true) {
            if (next >= words.size()) {
                context.Malformed(std::string(PositionsShape) + " après « paire », « impaire » "
                                                                "ou « et »");
            }
            CoverPart part{Positions(context, words[next++])};
            if (next < words.size() && words[next] == "sauf") {
                if (next + 5 > words.size() || words[next + 1] != "modulo" ||
                    words[next + 3] != "=") {
                    context.Malformed("« sauf modulo M = R »");
                }
                const auto modulus = Number(words[next + 2]);
                const auto skipped = Number(words[next + 4]);
                if (!modulus || !skipped || *modulus < 2 || *modulus > 64 || *skipped >= *modulus) {
                    context.Fail("dans « sauf modulo M = R », M va de 2 à 64 et R de 0 à M - 1");
                }
                part.modulus = static_cast<std::int32_t>(*modulus);
                part.skipped = static_cast<std::int32_t>(*skipped);
                next += 5;
            }
            cover.push_back(std::move(part));
            if (next == words.size()) {
                return cover;
            }
            if (words[next] != "et") {
                context.Malformed("« et » ou la fin après " + Quoted(words[next - 1]));
            }
            ++next;
        }
    }

    CheckRule ParseCheck(const Context& context) const {
        const std::vector<std::string_view> words = Words(context.text);
        const auto shape = "« BIT paire|impaire POSITIONS » ou « A-B xor octets C-D »";
        if (words.size() == 4 && words[1] == "xor" && words[2] == "octets") {
            const PositionList target = Positions(context, words[0]);
            const PositionList data = Positions(context, words[3]);
            if (target.size() != 1 || target[0].last - target[0].first != 7) {
                context.Fail("un octet de contrôle occupe 8 positions de suite, comme « 33-40 »");
            }
            const std::int32_t width = data.size() == 1 ? data[0].last - data[0].first + 1 : 0;
            if (width % 8 != 0 || width == 0) {
                context.Fail("les octets couverts sont des positions de suite, par 8, comme "
                             "« 1-32 »");
            }
            return {CheckKind::XorBytes, target[0], {CoverPart{data}}};
        }
        if (words.size() < 3 || (words[1] != "paire" && words[1] != "impaire")) {
            context.Malformed(shape);
        }
        const auto bit = Number(words[0]);
        if (!bit) {
            context.Malformed(shape);
        }
        const PositionList target = Positions(context, words[0]);
        const CheckKind kind = words[1] == "paire" ? CheckKind::EvenParity : CheckKind::OddParity;
        return {kind, target[0], Cover(context, std::span(words).subspan(2))};
    }

    void ParseChecks() {
        for (std::size_t i = 0; i < row_.controles.size(); ++i) {
            const Context context{"controles", i, row_.controles[i]};
            CheckRule check = ParseCheck(context);
            Occupy(context, {check.target}, "pris par le contrôle " + std::to_string(i + 1),
                   "le bit de contrôle ");
            format_.checks.push_back(std::move(check));
        }
        // A check may cover the bits of earlier checks, never its own or a
        // later one's: encoding computes them in order, and a later change
        // would undo an earlier check.
        for (std::size_t i = 0; i < format_.checks.size(); ++i) {
            const Context context{"controles", i, row_.controles[i]};
            for (const std::int32_t position : Expand(format_.checks[i].covered)) {
                for (std::size_t later = i; later < format_.checks.size(); ++later) {
                    const PositionSpan target = format_.checks[later].target;
                    if (position >= target.first && position <= target.last) {
                        context.Fail(Quoted(context.text) +
                                     (later == i
                                          ? " couvre son propre bit " + std::to_string(position)
                                          : " couvre le bit " + std::to_string(position) +
                                                ", calculé après lui par le contrôle " +
                                                std::to_string(later + 1)));
                    }
                }
            }
        }
    }

    void ParseCommonness() {
        static constexpr std::array<std::pair<std::string_view, Commonness>, 5> Words = {{
            {"très courant", Commonness::VeryCommon},
            {"tres courant", Commonness::VeryCommon},
            {"courant", Commonness::Common},
            {"rare", Commonness::Rare},
            {"", Commonness::Rare},
        }};
        for (const auto& [word, commonness] : Words) {
            if (row_.frequence == word) {
                format_.commonness = commonness;
                return;
            }
        }
        Refuse("frequence", RowFault::WholeKey,
               "frequence : " + Quoted(row_.frequence) +
                   " : attendu « très courant », « courant » ou « rare »");
    }

    const FormatRow& row_;
    FormatDefinition format_;
    // What uses each frame position: "dans code_site", "pris par le contrôle 2"...
    std::array<std::string, WidestFrameLength + 1> owners_{};
};

} // namespace

bool IsFormatLength(std::int64_t length) {
    return length >= 1 && length <= WidestFrameLength;
}

std::string LengthOutOfRange(std::string_view written) {
    return "longueur : " + std::string(written) + " n'est pas de 1 à 64 bits";
}

bool IsFormatName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.' || c == '+';
    });
}

std::variant<FormatDefinition, RowFault> ParseFormatRow(const FormatRow& row) {
    try {
        return RowParser(row).Parse();
    } catch (Refusal& refusal) {
        return std::move(refusal.fault);
    }
}

} // namespace decoding
