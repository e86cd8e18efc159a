/*
 * Writes each report as one JSON object on a line of its own, straight into the output buffer.
 * Wiegand and Magnetic open the object through Origin, Encoded opens its own, and each of the
 * three closes it with a line feed. Nothing tracks nesting or commas: the order of the calls alone
 * keeps the output well formed.
 */
#include "JsonWriter.h"

namespace twdecode {

// Starts with a comma, so it cannot open an object; the first member of each is written by hand.
// Keys are not escaped and must be plain.
void JsonWriter::Key(std::string_view key) {
    out_.Put(",\"");
    out_.Put(key);
    out_.Put("\":");
}

// Quotes, backslashes and control characters are escaped; a file name's
// other bytes pass as they are.
void JsonWriter::String(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out_.Put('"');
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_.Put('\\');
            out_.Put(c);
        } else if (byte < 0x20) {
            out_.Put("\\u00");
            out_.Put(Hex[byte >> 4]);
            out_.Put(Hex[byte & 0xFU]);
        } else {
            out_.Put(c);
        }
    }
    out_.Put('"');
}

void JsonWriter::Origin(const ReadOrigin& origin) {
    out_.Put("{\"source\":");
    String(origin.source);
    Key("ligne");
    out_.PutUnsigned(origin.line);
    Key("entree");
    String(origin.input);
}

void JsonWriter::Verdict(bool applies, const decoding::ParityVerdict& verdict) {
    Key("parite");
    // null says that the parity does not apply; bits_faux is still written, so the key is there in
    // both cases.
    if (!applies) {
        out_.Put("null");
    } else {
        out_.Put(verdict.Correct() ? "\"correcte\"" : "\"incorrecte\"");
    }
    Key("bits_faux");
    out_.Put('[');
    PutWrongBits(out_, verdict);
    out_.Put(']');
}

void JsonWriter::QuotedSevenBytes(const decoding::SevenBytes& bytes) {
    out_.Put('"');
    out_.PutSevenBytes(bytes);
    out_.Put('"');
}

// The frame's length and its three written forms, the same for a decoded read
// and an encoded card.
void JsonWriter::FrameForms(const decoding::Frame& frame, const decoding::SevenBytes& bytes) {
    Key("longueur");
    out_.PutUnsigned(static_cast<std::uint64_t>(frame.length));
    Key("bits");
    out_.Put('"');
    out_.PutBits(frame);
    out_.Put('"');
    Key("hex");
    out_.Put('"');
    out_.PutHex(frame);
    out_.Put('"');
    Key("octets");
    QuotedSevenBytes(bytes);
}

// null keeps a field the format lacks apart from a field whose value is 0.
void JsonWriter::UnsignedOrNull(bool present, std::uint64_t value) {
    if (present) {
        out_.PutUnsigned(value);
    } else {
        out_.Put("null");
    }
}

void JsonWriter::Wiegand(const ReadOrigin& origin, const WiegandReport& report) {
    Origin(origin);
    FrameForms(report.frame, report.bytes);
    Key("partage");
    out_.Put('"');
    out_.PutUnsigned(static_cast<std::uint64_t>(report.split.NBSC));
    out_.Put('/');
    out_.PutUnsigned(static_cast<std::uint64_t>(report.split.NBID));
    out_.Put('"');
    Key("code_systeme");
    out_.PutUnsigned(report.fields.systemCode);
    Key("numero_carte");
    out_.PutUnsigned(report.fields.cardNumber);
    Verdict(report.parityApplies, report.parity);
    Key("formats");
    out_.Put('[');
    // formatCount bounds the entries to read. Each object but the first gets its comma here, and
    // its first member is written by hand because Key would add another.
    for (std::size_t i = 0; i < report.formatCount; ++i) {
        const FormatReading& reading = report.formats[i];
        out_.Put(i > 0 ? ",{\"format\":" : "{\"format\":");
        String(reading.format->name);
        Key("code_systeme");
        UnsignedOrNull(reading.format->facility.Present(), reading.facility);
        Key("numero_carte");
        out_.PutUnsigned(reading.cardNumber);
        Verdict(true, reading.parity);
        out_.Put('}');
    }
    out_.Put("]}\n");
}

void JsonWriter::Magnetic(const ReadOrigin& origin, const MagneticReport& report) {
    Origin(origin);
    Key("octets");
    QuotedSevenBytes(report.bytes);
    Key("piste");
    String(report.Content());
    Key("caracteres");
    String(report.Characters());
    out_.Put("}\n");
}

// There is no origin to write, since the card was built from options rather than read.
void JsonWriter::Encoded(const EncodedCard& card) {
    out_.Put("{\"format\":");
    String(card.format);
    Key("code_systeme");
    UnsignedOrNull(card.hasFacility, card.facility);
    Key("numero_carte");
    out_.PutUnsigned(card.cardNumber);
    FrameForms(card.frame, decoding::SevenBytesOf(card.frame));
    out_.Put("}\n");
}

} // namespace twdecode
