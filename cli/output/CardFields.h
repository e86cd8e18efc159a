#pragma once

#include "output/FieldList.h"
#include "output/ReportWriter.h"

#include <cstdint>
#include <string_view>

namespace twdecode {

// The fields of the other reports, declared as a Wiegand read's are
// (WiegandFields): a magnetic read, a card made by the encoder, and in JSON
// a PIN gathered from key presses.

struct MagneticRow {
    const ReadOrigin& origin;
    const MagneticReport& report;
};

namespace magnetic_fields {

struct Source {
    static constexpr FieldColumn column = FieldColumn("source", "source").Rank(10);
    static bool Present(const MagneticRow&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const MagneticRow& row) {
        sink.OriginText(row.origin.source);
    }
};

struct Line {
    static constexpr FieldColumn column = FieldColumn("ligne", "ligne").Rank(20).Room(20);
    static bool Present(const MagneticRow&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const MagneticRow& row) {
        sink.Number(row.origin.line);
    }
};

struct Input {
    static constexpr FieldColumn column = FieldColumn("entree", "entree").Rank(30);
    static bool Present(const MagneticRow&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const MagneticRow& row) {
        sink.OriginText(row.origin.input);
    }
};

struct SevenBytes {
    static constexpr FieldColumn column = FieldColumn("octets", "octets").Rank(40).Room(27);
    static bool Present(const MagneticRow&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const MagneticRow& row) {
        sink.Piece([&](char* out) { return pieces::SevenBytes(out, row.report.bytes); });
    }
};

// The track as the window shows it, and as track characters.
struct Track {
    static constexpr FieldColumn column = FieldColumn("piste", "piste").Rank(50);
    static bool Present(const MagneticRow&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const MagneticRow& row) {
        sink.Name(row.report.Content());
    }
};

struct Characters {
    static constexpr FieldColumn column = FieldColumn("caracteres", "caracteres").Rank(60);
    static bool Present(const MagneticRow&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const MagneticRow& row) {
        sink.Name(row.report.Characters());
    }
};

} // namespace magnetic_fields

using MagneticFields = FieldList<
    std::tuple<magnetic_fields::Source, magnetic_fields::Line, magnetic_fields::Input,
               magnetic_fields::SevenBytes, magnetic_fields::Track, magnetic_fields::Characters>>;

namespace encoded_fields {

inline const std::optional<std::uint64_t>& FieldOf(const EncodedCard& card,
                                                   decoding::FieldKind kind) {
    return card.fields[static_cast<std::size_t>(kind)];
}

struct Format {
    static constexpr FieldColumn column = FieldColumn("format", "format").Rank(10);
    static bool Present(const EncodedCard&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.Name(card.format);
    }
};

// A frame's value of a field; null where the format lacks it.
template <decoding::FieldKind kind, const char* tsv, const char* json, int rank> struct Value {
    static constexpr FieldColumn column = FieldColumn(tsv, json).Rank(rank).Room(20);
    static bool Present(const EncodedCard&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.NumberOrNull(FieldOf(card, kind));
    }
};

inline constexpr char SystemCodeName[] = "code_systeme";
inline constexpr char CardNumberName[] = "numero_carte";
inline constexpr char IssueLevelName[] = "niveau";
inline constexpr char OemCodeName[] = "oem";

// code_systeme: the first field, whatever its name, as it always was.
using SystemCode = Value<decoding::FieldKind::SiteCode, SystemCodeName, SystemCodeName, 20>;
using CardNumber = Value<decoding::FieldKind::CardNumber, CardNumberName, CardNumberName, 30>;
using IssueLevel = Value<decoding::FieldKind::IssueLevel, IssueLevelName, IssueLevelName, 90>;
using OemCode = Value<decoding::FieldKind::OemCode, OemCodeName, OemCodeName, 100>;

struct Length {
    static constexpr FieldColumn column = FieldColumn("longueur", "longueur").Rank(40).Room(2);
    static bool Present(const EncodedCard&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.Number(static_cast<std::uint64_t>(card.frame.length));
    }
};

struct Bits {
    static constexpr FieldColumn column = FieldColumn("bits", "bits").Rank(50).Room(64);
    static bool Present(const EncodedCard&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.Piece([&](char* out) { return pieces::Bits(out, card.frame); });
    }
};

struct Hex {
    static constexpr FieldColumn column = FieldColumn("hex", "hex").Rank(60).Room(16);
    static bool Present(const EncodedCard&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.Piece([&](char* out) { return pieces::Hex(out, card.frame); });
    }
};

// The window's seven bytes hold 48 frame bits at most.
struct SevenBytes {
    static constexpr FieldColumn column =
        FieldColumn("octets", "octets").Rank(70).Room(27).NullInJson();
    static bool Present(const EncodedCard& card) {
        return card.frame.length <= decoding::WidestSevenByteFrame;
    }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.Piece(
            [&](char* out) { return pieces::SevenBytes(out, decoding::SevenBytesOf(card.frame)); });
    }
};

// JSON's name of the first field for a format: null for the standard parity,
// whose first field is a code système.
struct SiteCode {
    static constexpr FieldColumn column = FieldColumn("", "code_site").Rank(80).NullInJson();
    static bool Present(const EncodedCard& card) { return !card.standardParity; }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.NumberOrNull(FieldOf(card, decoding::FieldKind::SiteCode));
    }
};

// A keypad's frame: its key, or its PIN and how the PIN is coded.
struct Key {
    static constexpr FieldColumn column = FieldColumn("touche", "touche").Rank(110).Room(1);
    static bool Present(const EncodedCard& card) { return card.key.has_value(); }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.CharOrNull(card.key);
    }
};

struct Pin {
    static constexpr FieldColumn column = FieldColumn("pin", "pin").Rank(120);
    static bool Present(const EncodedCard& card) { return !card.pin.empty(); }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.Name(card.pin);
    }
};

struct PinCoding {
    static constexpr FieldColumn column = FieldColumn("pin_codage", "pin_codage").Rank(130);
    static bool Present(const EncodedCard& card) { return !card.pin.empty(); }
    template <typename Sink> static void Write(Sink& sink, const EncodedCard& card) {
        sink.Name(card.pinCoding);
    }
};

} // namespace encoded_fields

// The columns of the first encoder stay first, for the scripts that read
// them by position; the fields of the newer formats follow.
using EncodedFields =
    FieldList<std::tuple<encoded_fields::Format, encoded_fields::SystemCode,
                         encoded_fields::CardNumber, encoded_fields::Length, encoded_fields::Bits,
                         encoded_fields::Hex, encoded_fields::SevenBytes, encoded_fields::SiteCode,
                         encoded_fields::IssueLevel, encoded_fields::OemCode, encoded_fields::Key,
                         encoded_fields::Pin, encoded_fields::PinCoding>>;

// A PIN gathered from key presses: JSON's object of its own (TSV gives it a
// line of a read's columns, WiegandFields).
namespace gathered_pin_fields {

struct Source {
    static constexpr FieldColumn column = FieldColumn("", "source").Rank(10);
    static bool Present(const GatheredPin&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const GatheredPin& pin) {
        sink.OriginText(pin.source);
    }
};

// Its last key's line, where it is shown.
struct Line {
    static constexpr FieldColumn column = FieldColumn("", "ligne").Rank(20);
    static bool Present(const GatheredPin&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const GatheredPin& pin) {
        sink.Number(pin.lastLine);
    }
};

struct Keys {
    static constexpr FieldColumn column = FieldColumn("", "code_pin").Rank(30);
    static bool Present(const GatheredPin&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const GatheredPin& pin) {
        sink.Name(pin.keys);
    }
};

struct FirstLine {
    static constexpr FieldColumn column = FieldColumn("", "premiere_ligne").Rank(40);
    static bool Present(const GatheredPin&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const GatheredPin& pin) {
        sink.Number(pin.firstLine);
    }
};

struct End {
    static constexpr FieldColumn column = FieldColumn("", "fin").Rank(50);
    static bool Present(const GatheredPin&) { return true; }
    template <typename Sink> static void Write(Sink& sink, const GatheredPin& pin) {
        sink.Word(PinEndName(pin.end));
    }
};

} // namespace gathered_pin_fields

using GatheredPinFields = FieldList<
    std::tuple<gathered_pin_fields::Source, gathered_pin_fields::Line, gathered_pin_fields::Keys,
               gathered_pin_fields::FirstLine, gathered_pin_fields::End>>;

} // namespace twdecode
