#pragma once

#include "output/FieldList.h"
#include "output/FormatWords.h"
#include "output/OtherDataWords.h"
#include "output/ReportWriter.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace twdecode {

// What one line (or object) of a Wiegand read is written from: the read and
// one of its candidate formats, or a PIN gathered from key presses, whose
// TSV line has the same columns, the read's left empty.
struct WiegandRow {
    WiegandRow() = default;
    WiegandRow(const ReadOrigin& read, const WiegandReport& decoded)
        : source(read.source), line(read.line), origin(&read), report(&decoded) {}
    explicit WiegandRow(const GatheredPin& gathered)
        : source(gathered.source), line(gathered.lastLine), pin(&gathered) {}
    WiegandRow(const ReadOrigin& read, const TrackFacts& magnetic)
        : source(read.source), line(read.line), origin(&read), track(&magnetic) {}

    std::string_view source;
    std::uint64_t line = 0;
    const ReadOrigin* origin = nullptr;                 // none on a gathered PIN's line
    const WiegandReport* report = nullptr;              // none on a gathered PIN's line
    const decoding::FormatReading* reading = nullptr;   // the candidate, if any
    const decoding::FormatDefinition* format = nullptr; // its format
    std::size_t rank = 0;                               // the candidate's, from 1
    const GatheredPin* pin = nullptr;
    const TrackFacts* track = nullptr; // a track 2 row: none of the Wiegand cells

    // The row of one candidate (none: the format cells stay empty), rank
    // from 1.
    void SetCandidate(const decoding::FormatReading* candidate, std::size_t candidateRank) {
        reading = candidate;
        format = candidate != nullptr ? &report->FormatOf(*candidate) : nullptr;
        rank = candidateRank;
    }
    const decoding::FormatDefinition& Format() const { return *format; }
};

namespace wiegand_fields {

constexpr std::size_t LargestNumberDigits = 20;         // 18446744073709551615
constexpr std::size_t LongestFormatName = 32;           // cut there, far beyond any real name
constexpr std::size_t LongestPositionList = 64 * 3 - 1; // "1,2,…,64"

inline bool OfRead(const WiegandRow& row) {
    return row.report != nullptr;
}
inline bool OfCandidate(const WiegandRow& row) {
    return row.reading != nullptr;
}

struct Source {
    static constexpr FieldColumn column = FieldColumn("source", "source").Rank(10);
    static bool Present(const WiegandRow&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.OriginText(row.source);
    }
};

struct Line {
    static constexpr FieldColumn column =
        FieldColumn("ligne", "ligne").Rank(20).Room(LargestNumberDigits);
    static bool Present(const WiegandRow&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Number(row.line);
    }
};

struct Input {
    static constexpr FieldColumn column = FieldColumn("entree", "entree").Rank(30);
    static bool Present(const WiegandRow& row) { return row.origin != nullptr; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.OriginText(row.origin->input);
    }
};

struct Length {
    static constexpr FieldColumn column = FieldColumn("longueur", "longueur").Rank(40).Room(2);
    static bool Present(const WiegandRow& row) { return OfRead(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Number(static_cast<std::uint64_t>(row.report->frame.length));
    }
};

struct Bits {
    static constexpr FieldColumn column = FieldColumn("bits", "bits").Rank(50).Room(64);
    static bool Present(const WiegandRow& row) { return OfRead(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Piece([&](char* out) { return pieces::Bits(out, row.report->frame); });
    }
};

struct Hex {
    static constexpr FieldColumn column = FieldColumn("hex", "hex").Rank(60).Room(16);
    static bool Present(const WiegandRow& row) { return OfRead(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Piece([&](char* out) { return pieces::Hex(out, row.report->frame); });
    }
};

// A frame of more than 48 bits has no seven bytes.
struct SevenBytes {
    static constexpr FieldColumn column =
        FieldColumn("octets", "octets").Rank(70).Room(27).NullInJson(); // 255.255.…
    static bool Present(const WiegandRow& row) {
        return OfRead(row) && row.report->HasSevenBytes();
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Piece([&](char* out) { return pieces::SevenBytes(out, row.report->bytes); });
    }
};

struct Split {
    static constexpr FieldColumn column =
        FieldColumn("partage", "partage").Rank(80).Room(5); // 31/31
    static bool Present(const WiegandRow& row) { return OfRead(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Piece([&](char* out) {
            using namespace pieces;
            const decoding::Split& split = row.report->split;
            out = Char(Unsigned(out, static_cast<std::uint64_t>(split.NBSC)), '/');
            return Unsigned(out, static_cast<std::uint64_t>(split.NBID));
        });
    }
};

struct SystemCode {
    static constexpr FieldColumn column =
        FieldColumn("code_systeme", "code_systeme").Rank(90).Room(LargestNumberDigits);
    static bool Present(const WiegandRow& row) { return OfRead(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Number(row.report->fields.systemCode);
    }
};

struct CardNumber {
    static constexpr FieldColumn column =
        FieldColumn("numero_carte", "numero_carte").Rank(100).Room(LargestNumberDigits);
    static bool Present(const WiegandRow& row) { return OfRead(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Number(row.report->fields.cardNumber);
    }
};

// The standard parity needs 3 bits or more; a decimal number's was computed.
struct Parity {
    static constexpr FieldColumn column =
        FieldColumn("parite", "parite").Rank(110).Room(10).NullInJson(); // incorrecte
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.report->parityApplies; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Word(row.report->parityComputed     ? "calculee"
                  : row.report->parity.Correct() ? "correcte"
                                                 : "incorrecte");
    }
};

struct WrongParityBits {
    static constexpr FieldColumn column =
        FieldColumn("bits_faux", "bits_faux").Rank(120).Room(8); // 2 bits, 2 digits
    static bool Present(const WiegandRow& row) { return OfRead(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Numbers([&](char* out) { return pieces::WrongBits(out, row.report->parity); });
    }
};

// JSON's list of every candidate; a TSV line has one, in columns of its own.
struct Formats {
    static constexpr FieldColumn column = FieldColumn("", "formats").Rank(125);
    static bool Present(const WiegandRow& row) { return OfRead(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Candidates(*row.report);
    }
};

struct FormatName {
    static constexpr FieldColumn column =
        FieldColumn("format", "format").OfCandidate().Rank(10).Room(LongestFormatName);
    static bool Present(const WiegandRow& row) { return OfCandidate(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.FormatName(row.Format().name);
    }
};

// The first candidate is the probable (or possible) format when its group
// allows; JSON marks it with a key of its own.
struct Status {
    static constexpr FieldColumn column =
        FieldColumn("format_statut", "").OfCandidate().Room(8); // probable
    static bool Present(const WiegandRow& row) {
        return OfCandidate(row) && row.rank == 1 &&
               row.reading->verdict != decoding::Verdict::ChecksFail;
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        // Data of another kind holds its formats as possible, whatever their checks.
        sink.Word(row.reading == row.report->readings.Probable() ? "probable" : "possible");
    }
};

struct Rank {
    static constexpr FieldColumn column =
        FieldColumn("format_rang", "rang").OfCandidate().Rank(20).Room(LargestNumberDigits);
    static bool Present(const WiegandRow& row) { return OfCandidate(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Number(row.rank);
    }
};

struct Group {
    static constexpr FieldColumn column =
        FieldColumn("format_groupe", "groupe").OfCandidate().Rank(30).Room(13); // sans_controle
    static bool Present(const WiegandRow& row) { return OfCandidate(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Word(GroupName(row.reading->verdict));
    }
};

struct Probable {
    static constexpr FieldColumn column = FieldColumn("", "probable").OfCandidate().Rank(40);
    static bool Present(const WiegandRow& row) {
        return row.reading == row.report->readings.Probable();
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow&) { sink.True(); }
};

struct Possible {
    static constexpr FieldColumn column = FieldColumn("", "possible").OfCandidate().Rank(50);
    static bool Present(const WiegandRow& row) {
        return row.reading == row.report->readings.Possible();
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow&) { sink.True(); }
};

// A format's field: in TSV its value, in JSON its key whenever the format has
// the field, null for BCD digits that are not digits.
template <decoding::FieldKind kind, std::string_view::const_pointer tsv,
          std::string_view::const_pointer json, int rank>
struct FormatField {
    static constexpr FieldColumn column =
        FieldColumn(tsv, json).OfCandidate().Rank(rank).Room(LargestNumberDigits);
    static bool Present(const WiegandRow& row) {
        return OfCandidate(row) && row.Format().Field(kind).Present();
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.NumberOrNull(row.reading->Field(kind));
    }
};

inline constexpr char SiteCodeTsv[] = "format_code_site";
inline constexpr char SiteCodeJson[] = "code_site";
inline constexpr char CardNumberTsv[] = "format_numero_carte";
inline constexpr char CardNumberJson[] = "numero_carte";
inline constexpr char IssueLevelTsv[] = "format_niveau";
inline constexpr char IssueLevelJson[] = "niveau";
inline constexpr char OemCodeTsv[] = "format_oem";
inline constexpr char OemCodeJson[] = "oem";

using SiteCode = FormatField<decoding::FieldKind::SiteCode, SiteCodeTsv, SiteCodeJson, 70>;
using FormatCardNumber =
    FormatField<decoding::FieldKind::CardNumber, CardNumberTsv, CardNumberJson, 71>;
using IssueLevel = FormatField<decoding::FieldKind::IssueLevel, IssueLevelTsv, IssueLevelJson, 72>;
using OemCode = FormatField<decoding::FieldKind::OemCode, OemCodeTsv, OemCodeJson, 73>;

// Every position the format's checks find wrong.
struct WrongFormatBits {
    static constexpr FieldColumn column = FieldColumn("format_bits_faux", "bits_faux")
                                              .OfCandidate()
                                              .Rank(110)
                                              .Room(LongestPositionList);
    static bool Present(const WiegandRow& row) { return OfCandidate(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        const decoding::Frame& frame = row.report->frame;
        const std::uint64_t wrong = WrongPositions(row.Format(), *row.reading, frame);
        sink.Numbers([&](char* out) { return pieces::Positions(out, wrong, frame.length); });
    }
};

// Each check the format fails, with what it expected.
struct FailingChecks {
    static constexpr FieldColumn column =
        FieldColumn("format_controles_faux", "controles_faux").OfCandidate().Rank(120);
    static bool Present(const WiegandRow& row) {
        return OfCandidate(row) && row.reading->verdict == decoding::Verdict::ChecksFail;
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.FailingChecks(row.Format(), *row.reading, row.report->frame);
    }
};

struct BitsAfterFrame {
    static constexpr FieldColumn column =
        FieldColumn("bits_apres_trame", "bits_apres_trame").Rank(130).Room(7);
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.report->bitsAfterFrame; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow&) {
        sink.Word("ignores");
    }
};

// The rest of the read's line, " … " where the read stood.
struct Context {
    static constexpr FieldColumn column = FieldColumn("contexte", "contexte").Rank(150);
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.origin->HasContext(); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Context(row.origin->contextBefore, row.origin->contextAfter);
    }
};

struct BuiltFor {
    static constexpr FieldColumn column = FieldColumn("calculee_pour", "calculee_pour").Rank(140);
    static bool Present(const WiegandRow& row) {
        return OfRead(row) && row.report->builtFor.has_value();
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Name(row.report->catalogue->Format(*row.report->builtFor).name);
    }
};

// On the probable format: the formats the frame cannot tell from it.
struct Twins {
    static constexpr FieldColumn column =
        FieldColumn("format_indiscernable_de", "indiscernable_de").OfCandidate().Rank(60);
    static bool Present(const WiegandRow& row) {
        return OfCandidate(row) && row.reading == row.report->readings.Probable() &&
               row.report->readings.TwinsOfProbable() > 0;
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Twins(*row.report);
    }
};

// A 4- or 8-bit frame's key (none when it is no key), and its check.
struct Key {
    static constexpr FieldColumn column = FieldColumn("touche", "touche").Rank(160).Room(1);
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.report->key; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.CharOrNull(row.report->key->Key());
    }
};

struct KeyCheck {
    static constexpr FieldColumn column =
        FieldColumn("touche_controle", "touche_controle").Rank(170).Room(13); // sans_controle
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.report->key; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Word(KeyCheckName(*row.report->key));
    }
};

struct WrongKeyBits {
    static constexpr FieldColumn column =
        FieldColumn("touche_bits_faux", "touche_bits_faux").Rank(180).Room(7); // 1,2,3,4
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.report->key; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Numbers([&](char* out) { return WrongComplement(out, *row.report->key); });
    }
};

// What a 26-bit frame says as a PIN: TSV's two cells, JSON's one object.
struct BinaryPin {
    static constexpr FieldColumn column = FieldColumn("pin_binaire", "").Room(14); // erreur_lecteur
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.report->pin.binary; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        if (row.report->pin.BinaryIsReaderError()) {
            sink.Word("erreur_lecteur");
        } else {
            sink.Number(*row.report->pin.binary);
        }
    }
};

struct BcdPin {
    static constexpr FieldColumn column = FieldColumn("pin_bcd", "").Room(6);
    static bool Present(const WiegandRow& row) {
        return OfRead(row) && row.report->pin.bcdCount > 0;
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Word(row.report->pin.Bcd());
    }
};

struct PossiblePin {
    static constexpr FieldColumn column = FieldColumn("", "pin_possible").Rank(190);
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.report->pin.Any(); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.PinObject(row.report->pin);
    }
};

// A PIN gathered from key presses, on a line of its own (JSON gives it an
// object of its own).
struct GatheredKeys {
    static constexpr FieldColumn column = FieldColumn("code_pin", "");
    static bool Present(const WiegandRow& row) { return row.pin != nullptr; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Name(row.pin->keys);
    }
};

struct GatheredEnd {
    static constexpr FieldColumn column =
        FieldColumn("code_pin_fin", "").Room(17); // ligne_sans_touche
    static bool Present(const WiegandRow& row) { return row.pin != nullptr; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Word(PinEndName(row.pin->end));
    }
};

// --imprime: the number printed on the card and what the read says of it,
// after every other column, so that they are where they are with or
// without it.
struct Printed {
    static constexpr FieldColumn column =
        FieldColumn("imprime\timprime_statut\timprime_formats\timprime_bits_donnees\timprime_defaut"
                    "\timprime_defaut_bits\timprime_bits_numero\timprime_formats_incorrects",
                    "imprime")
            .Rank(200)
            .Cells(8)
            .PrintedOnly();
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.report->printed; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Printed(*row.report);
    }
};

// A value that stands for several frames (hex without a length, a decimal
// number for several formats) gives each in turn: its rank, 1 for the frame
// twdecode gives first.
struct FrameRank {
    static constexpr FieldColumn column =
        FieldColumn("trame_rang", "trame_rang").Rank(210).Room(LargestNumberDigits);
    static bool Present(const WiegandRow& row) { return OfRead(row) && row.report->frameRank > 0; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Number(row.report->frameRank);
    }
};

// Data of another kind than a Wiegand frame that the read is (an EM4100 ID,
// an air frame, a UID), the frames of the line being what a reader sends for
// it; and whether it only might be one (ten hex digits alone).
struct OtherData {
    static constexpr FieldColumn column =
        FieldColumn("autre_donnee", "autre_donnee").Rank(220).Room(8); // hid_prox
    static bool Present(const WiegandRow& row) {
        return OfRead(row) && row.report->other.kind != OtherDataKind::None;
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Word(OtherDataKey(row.report->other.kind));
    }
};

struct OtherDataOnlyMaybe {
    static constexpr FieldColumn column =
        FieldColumn("autre_donnee_possible", "autre_donnee_possible").Rank(230).Room(3);
    static bool Present(const WiegandRow& row) { return OtherData::Present(row); }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.YesNo(row.report->other.onlyMaybe);
    }
};

// A magnetic track 2 row, before the wire's fields: the characters,
// sentinels included, the content as the window shows it, the checks in
// words and whether they all pass.
struct TrackCharacters {
    static constexpr FieldColumn column = FieldColumn("piste2", "piste2").Rank(250).WireOnly();
    static bool Present(const WiegandRow& row) { return row.track != nullptr; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Name(row.track->characters);
    }
};

struct TrackContent {
    static constexpr FieldColumn column =
        FieldColumn("piste2_contenu", "piste2_contenu").Rank(260).WireOnly();
    static bool Present(const WiegandRow& row) { return row.track != nullptr; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Name(row.track->content);
    }
};

struct TrackChecks {
    static constexpr FieldColumn column =
        FieldColumn("piste2_controles", "piste2_controles").Rank(270).WireOnly();
    static bool Present(const WiegandRow& row) { return row.track != nullptr; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Name(row.track->checks);
    }
};

struct TrackSound {
    static constexpr FieldColumn column =
        FieldColumn("piste2_correcte", "piste2_correcte").Rank(280).Room(3).WireOnly();
    static bool Present(const WiegandRow& row) { return row.track != nullptr; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.YesNo(row.track->sound);
    }
};

// A frame read from a capture: what the wire said of it, after every other
// column (and in TSV only when the job reads a capture), times in whole
// microseconds.
inline const WireFacts* WireOf(const WiegandRow& row) {
    return row.origin != nullptr ? row.origin->wire : nullptr;
}

struct WireTime {
    static constexpr FieldColumn column =
        FieldColumn("fil_temps_us", "fil_temps_us").Rank(300).Room(LargestNumberDigits).WireOnly();
    static bool Present(const WiegandRow& row) { return WireOf(row) != nullptr; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Number(WholeMicroseconds(WireOf(row)->time));
    }
};

// One end or the middle of the pulses' widths or of their intervals.
template <typename Names, WireFacts::Range WireFacts::*range, std::int64_t WireFacts::Range::*end>
struct WireMeasure {
    static constexpr FieldColumn column = FieldColumn(Names::name, Names::name)
                                              .Rank(Names::rank)
                                              .Room(LargestNumberDigits)
                                              .WireOnly();
    static bool Present(const WiegandRow& row) {
        return WireOf(row) != nullptr && (WireOf(row)->*range).measured;
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Number(WholeMicroseconds((WireOf(row)->*range).*end));
    }
};

struct WidthMinName {
    static constexpr std::string_view name = "fil_impulsion_min_us";
    static constexpr int rank = 310;
};
struct WidthMedianName {
    static constexpr std::string_view name = "fil_impulsion_mediane_us";
    static constexpr int rank = 311;
};
struct WidthMaxName {
    static constexpr std::string_view name = "fil_impulsion_max_us";
    static constexpr int rank = 312;
};
struct IntervalMinName {
    static constexpr std::string_view name = "fil_intervalle_min_us";
    static constexpr int rank = 320;
};
struct IntervalMedianName {
    static constexpr std::string_view name = "fil_intervalle_mediane_us";
    static constexpr int rank = 321;
};
struct IntervalMaxName {
    static constexpr std::string_view name = "fil_intervalle_max_us";
    static constexpr int rank = 322;
};

using WidthMin = WireMeasure<WidthMinName, &WireFacts::widths, &WireFacts::Range::min>;
using WidthMedian = WireMeasure<WidthMedianName, &WireFacts::widths, &WireFacts::Range::median>;
using WidthMax = WireMeasure<WidthMaxName, &WireFacts::widths, &WireFacts::Range::max>;
using IntervalMin = WireMeasure<IntervalMinName, &WireFacts::intervals, &WireFacts::Range::min>;
using IntervalMedian =
    WireMeasure<IntervalMedianName, &WireFacts::intervals, &WireFacts::Range::median>;
using IntervalMax = WireMeasure<IntervalMaxName, &WireFacts::intervals, &WireFacts::Range::max>;

struct WireDuration {
    static constexpr FieldColumn column =
        FieldColumn("fil_duree_us", "fil_duree_us").Rank(330).Room(LargestNumberDigits).WireOnly();
    static bool Present(const WiegandRow& row) { return WireOf(row) != nullptr; }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Number(WholeMicroseconds(WireOf(row)->duration));
    }
};

// Whether the pulses and their intervals keep to the admitted limits.
struct WireLimitsKept {
    static constexpr FieldColumn column =
        FieldColumn("fil_limites", "fil_limites").Rank(340).Room(12).WireOnly(); // hors_limites
    static bool Present(const WiegandRow& row) {
        return WireOf(row) != nullptr && WireOf(row)->checked;
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Word(WireOf(row)->withinLimits ? "respectees" : "hors_limites");
    }
};

// The faults named, as in the text: TSV's separated by " ; ", JSON's a list.
struct WireFaults {
    static constexpr FieldColumn column =
        FieldColumn("fil_defauts", "fil_defauts").Rank(350).WireOnly();
    static bool Present(const WiegandRow& row) {
        return WireOf(row) != nullptr && WireOf(row)->checked;
    }
    template <typename Sink> static void Write(Sink& sink, const WiegandRow& row) {
        sink.Texts(WireOf(row)->faults);
    }
};

} // namespace wiegand_fields

// The fields of a Wiegand read in TSV column order; JSON orders its keys by
// their rank.
using WiegandFields = FieldList<std::tuple<
    wiegand_fields::Source, wiegand_fields::Line, wiegand_fields::Input, wiegand_fields::Length,
    wiegand_fields::Bits, wiegand_fields::Hex, wiegand_fields::SevenBytes, wiegand_fields::Split,
    wiegand_fields::SystemCode, wiegand_fields::CardNumber, wiegand_fields::Parity,
    wiegand_fields::WrongParityBits, wiegand_fields::Formats, wiegand_fields::FormatName,
    wiegand_fields::Status, wiegand_fields::Rank, wiegand_fields::Group, wiegand_fields::Probable,
    wiegand_fields::Possible, wiegand_fields::SiteCode, wiegand_fields::FormatCardNumber,
    wiegand_fields::IssueLevel, wiegand_fields::OemCode, wiegand_fields::WrongFormatBits,
    wiegand_fields::BitsAfterFrame, wiegand_fields::Context, wiegand_fields::BuiltFor,
    wiegand_fields::Twins, wiegand_fields::Key, wiegand_fields::KeyCheck,
    wiegand_fields::WrongKeyBits, wiegand_fields::BinaryPin, wiegand_fields::BcdPin,
    wiegand_fields::PossiblePin, wiegand_fields::GatheredKeys, wiegand_fields::GatheredEnd,
    wiegand_fields::FailingChecks, wiegand_fields::FrameRank, wiegand_fields::OtherData,
    wiegand_fields::OtherDataOnlyMaybe, wiegand_fields::Printed, wiegand_fields::TrackCharacters,
    wiegand_fields::TrackContent, wiegand_fields::TrackChecks, wiegand_fields::TrackSound,
    wiegand_fields::WireTime, wiegand_fields::WidthMin, wiegand_fields::WidthMedian,
    wiegand_fields::WidthMax, wiegand_fields::IntervalMin, wiegand_fields::IntervalMedian,
    wiegand_fields::IntervalMax, wiegand_fields::WireDuration, wiegand_fields::WireLimitsKept,
    wiegand_fields::WireFaults>>;

// A track 2 read's object in JSON: its own kind, with only its keys.
using TrackFields = FieldList<std::tuple<
    wiegand_fields::Source, wiegand_fields::Line, wiegand_fields::Input,
    wiegand_fields::TrackCharacters, wiegand_fields::TrackContent, wiegand_fields::TrackChecks,
    wiegand_fields::TrackSound, wiegand_fields::WireTime, wiegand_fields::WidthMin,
    wiegand_fields::WidthMedian, wiegand_fields::WidthMax, wiegand_fields::IntervalMin,
    wiegand_fields::IntervalMedian, wiegand_fields::IntervalMax, wiegand_fields::WireDuration,
    wiegand_fields::WireLimitsKept, wiegand_fields::WireFaults>>;

} // namespace twdecode
