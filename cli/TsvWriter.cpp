#include "TsvWriter.h"

#include <algorithm>

namespace twdecode {

TsvWriter::TsvWriter(OutputBuffer& out, Job job) : out_(out) {
    out_.Put(Header(job));
    out_.Put('\n');
}

std::string_view TsvWriter::Header(Job job) {
    switch (job) {
    case Job::Magnetic:
        return "source\tligne\tentree\toctets\tpiste\tcaracteres";
    case Job::Encode:
        return "format\tcode_systeme\tnumero_carte\tlongueur\tbits\thex\toctets";
    case Job::Wiegand:
        break;
    }
    return "source\tligne\tentree\tlongueur\tbits\thex\toctets\tpartage\tcode_systeme\t"
           "numero_carte\tparite\tbits_faux\tformat\tformat_code_systeme\tformat_numero_carte\t"
           "format_parite\tformat_bits_faux";
}

// A file name may hold anything; tabs and line breaks must not split a row.
void TsvWriter::Field(std::string_view text) {
    const auto special = [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\\'; };
    if (std::none_of(text.begin(), text.end(), special)) {
        out_.Put(text);
        return;
    }
    for (const char c : text) {
        switch (c) {
        case '\t':
            out_.Put("\\t");
            break;
        case '\n':
            out_.Put("\\n");
            break;
        case '\r':
            out_.Put("\\r");
            break;
        case '\\':
            out_.Put("\\\\");
            break;
        default:
            out_.Put(c);
        }
    }
}

void TsvWriter::Origin(const ReadOrigin& origin) {
    Field(origin.source);
    out_.Put('\t');
    out_.PutUnsigned(origin.line);
    out_.Put('\t');
    // An accepted read holds digits, letters, '.' and ':' only.
    out_.Put(origin.input);
    out_.Put('\t');
}

void TsvWriter::Wiegand(const ReadOrigin& origin, const WiegandReport& report) {
    Origin(origin);
    out_.PutUnsigned(static_cast<std::uint64_t>(report.frame.length));
    out_.Put('\t');
    out_.PutBits(report.frame);
    out_.Put('\t');
    out_.PutHex(report.frame);
    out_.Put('\t');
    out_.PutSevenBytes(report.bytes);
    out_.Put('\t');
    out_.PutUnsigned(static_cast<std::uint64_t>(report.split.NBSC));
    out_.Put('/');
    out_.PutUnsigned(static_cast<std::uint64_t>(report.split.NBID));
    out_.Put('\t');
    out_.PutUnsigned(report.fields.systemCode);
    out_.Put('\t');
    out_.PutUnsigned(report.fields.cardNumber);
    out_.Put('\t');
    if (report.parityApplies) {
        out_.Put(report.parity.Correct() ? "correcte" : "incorrecte");
    }
    out_.Put('\t');
    PutWrongBits(out_, report.parity);

    const auto eachFormat = [&](auto&& put) {
        out_.Put('\t');
        for (std::size_t i = 0; i < report.formatCount; ++i) {
            if (i > 0) {
                out_.Put(';');
            }
            put(report.formats[i]);
        }
    };
    eachFormat([&](const FormatReading& reading) { out_.Put(reading.format->name); });
    eachFormat([&](const FormatReading& reading) {
        if (reading.format->facility.Present()) {
            out_.PutUnsigned(reading.facility);
        }
    });
    eachFormat([&](const FormatReading& reading) { out_.PutUnsigned(reading.cardNumber); });
    eachFormat([&](const FormatReading& reading) {
        out_.Put(reading.parity.Correct() ? "correcte" : "incorrecte");
    });
    eachFormat([&](const FormatReading& reading) { PutWrongBits(out_, reading.parity); });
    out_.Put('\n');
}

void TsvWriter::Magnetic(const ReadOrigin& origin, const MagneticReport& report) {
    Origin(origin);
    out_.PutSevenBytes(report.bytes);
    out_.Put('\t');
    out_.Put(report.Content());
    out_.Put('\t');
    out_.Put(report.Characters());
    out_.Put('\n');
}

void TsvWriter::Encoded(const EncodedCard& card) {
    out_.Put(card.format);
    out_.Put('\t');
    if (card.hasFacility) {
        out_.PutUnsigned(card.facility);
    }
    out_.Put('\t');
    out_.PutUnsigned(card.cardNumber);
    out_.Put('\t');
    out_.PutUnsigned(static_cast<std::uint64_t>(card.frame.length));
    out_.Put('\t');
    out_.PutBits(card.frame);
    out_.Put('\t');
    out_.PutHex(card.frame);
    out_.Put('\t');
    out_.PutSevenBytes(decoding::SevenBytesOf(card.frame));
    out_.Put('\n');
}

} // namespace twdecode
