#include "output/FailingCheckWords.h"

#include "io/TextPieces.h"

#include <array>
#include <bit>

namespace twdecode {

namespace {

// "26", "2,8", "33-40": runs of three positions or more as a range, as the
// printed number's runs are written.
void PutPositionRuns(OutputBuffer& out, std::uint64_t mask, std::int32_t length) {
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool any = false;
    const auto flush = [&] {
        if (!any) {
            return;
        }
        out.PutUnsigned(static_cast<std::uint64_t>(first));
        if (last - first >= 2) {
            out.Put('-');
        } else if (last != first) {
            out.Put(',');
        }
        if (last != first) {
            out.PutUnsigned(static_cast<std::uint64_t>(last));
        }
    };
    decoding::ForEachPosition(mask, length, [&](std::int32_t position) {
        if (any && position == last + 1) {
            last = position;
            return;
        }
        flush();
        if (any) {
            out.Put(',');
        }
        first = last = position;
        any = true;
    });
    flush();
}

// `count` bits of `value`, the highest first.
void PutBitString(OutputBuffer& out, std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out.Put(((value >> i) & 1U) != 0 ? '1' : '0');
    }
}

class CellWriter final : public decoding::FailingCheckVisitor {
public:
    CellWriter(OutputBuffer& out, std::int32_t length) : out_(out), length_(length) {}

    void Check(const decoding::FailingCheck& check) override {
        using Kind = decoding::FailingCheckKind;
        out_.Put(first_ ? "" : "; ");
        first_ = false;
        out_.Put(FailingCheckName(check.kind));
        if (check.kind == Kind::FixedValue || check.kind == Kind::BcdDigit) {
            out_.Put(' ');
            out_.Put(FieldKey(check.field));
        }
        if (check.kind == Kind::BcdDigit) {
            out_.Put(" chiffre ");
            out_.PutUnsigned(static_cast<std::uint64_t>(check.digit));
        }
        out_.Put(std::has_single_bit(check.wrong) ? " bit " : " bits ");
        PutPositionRuns(out_, check.wrong, length_);
        switch (check.kind) {
        case Kind::Parity:
            out_.Put(check.odd ? " impaire sur " : " paire sur ");
            PutPositionRuns(out_, check.covered, length_);
            return;
        case Kind::RequiredBits:
            out_.Put(" attendu ");
            PutBitString(out_, check.expected, std::popcount(check.wrong));
            out_.Put(" lu ");
            PutBitString(out_, check.read, std::popcount(check.wrong));
            return;
        case Kind::CheckByte:
        case Kind::FixedValue:
            out_.Put(" attendu ");
            out_.PutUnsigned(check.expected);
            [[fallthrough]];
        case Kind::BcdDigit:
            out_.Put(" lu ");
            out_.PutUnsigned(check.read);
            return;
        case Kind::UnusedBitsSet:
            return;
        }
    }

private:
    OutputBuffer& out_;
    std::int32_t length_;
    bool first_ = true;
};

class JsonArrayWriter final : public decoding::FailingCheckVisitor {
public:
    JsonArrayWriter(OutputBuffer& out, std::int32_t length) : out_(out), length_(length) {}

    void Check(const decoding::FailingCheck& check) override {
        using Kind = decoding::FailingCheckKind;
        out_.Put(first_ ? "{\"type\":\"" : ",{\"type\":\"");
        first_ = false;
        out_.Put(FailingCheckName(check.kind));
        out_.Put('"');
        if (check.kind == Kind::FixedValue || check.kind == Kind::BcdDigit) {
            out_.Put(",\"champ\":\"");
            out_.Put(FieldKey(check.field));
            out_.Put('"');
        }
        switch (check.kind) {
        case Kind::Parity:
            out_.Put(",\"bit\":");
            out_.PutUnsigned(static_cast<std::uint64_t>(length_ - std::countr_zero(check.wrong)));
            out_.Put(check.odd ? ",\"parite\":\"impaire\",\"sur\":["
                               : ",\"parite\":\"paire\",\"sur\":[");
            out_.Commit(pieces::Positions(out_.Reserve(64 * 3), check.covered, length_));
            out_.Put("]}");
            return;
        case Kind::BcdDigit:
            out_.Put(",\"chiffre\":");
            out_.PutUnsigned(static_cast<std::uint64_t>(check.digit));
            break;
        default:
            break;
        }
        out_.Put(",\"bits\":[");
        out_.Commit(pieces::Positions(out_.Reserve(64 * 3), check.wrong, length_));
        out_.Put(']');
        switch (check.kind) {
        case Kind::RequiredBits:
            out_.Put(",\"attendu\":\"");
            PutBitString(out_, check.expected, std::popcount(check.wrong));
            out_.Put("\",\"lu\":\"");
            PutBitString(out_, check.read, std::popcount(check.wrong));
            out_.Put('"');
            break;
        case Kind::CheckByte:
        case Kind::FixedValue:
            out_.Put(",\"attendu\":");
            out_.PutUnsigned(check.expected);
            [[fallthrough]];
        case Kind::BcdDigit:
            out_.Put(",\"lu\":");
            out_.PutUnsigned(check.read);
            break;
        case Kind::Parity:
        case Kind::UnusedBitsSet:
            break;
        }
        out_.Put('}');
    }

private:
    OutputBuffer& out_;
    std::int32_t length_;
    bool first_ = true;
};

} // namespace

void PutFailingChecksCell(OutputBuffer& out, const decoding::FormatDefinition& format,
                          const decoding::FormatReading& reading, const decoding::Frame& frame) {
    CellWriter writer(out, frame.length);
    decoding::VisitFailingChecks(format, reading, frame, writer);
}

void PutFailingChecksJson(OutputBuffer& out, const decoding::FormatDefinition& format,
                          const decoding::FormatReading& reading, const decoding::Frame& frame) {
    out.Put('[');
    JsonArrayWriter writer(out, frame.length);
    decoding::VisitFailingChecks(format, reading, frame, writer);
    out.Put(']');
}

std::string_view FailingCheckName(decoding::FailingCheckKind kind) {
    static constexpr std::array<std::string_view, 6> Names = {
        "parite", "octet_controle", "bits_exiges", "bits_inutilises", "valeur_fixe", "chiffre_bcd"};
    return Names[static_cast<std::size_t>(kind)];
}

std::string_view FieldKey(decoding::FieldKind kind) {
    static constexpr std::array<std::string_view, decoding::FieldKindCount> Keys = {
        "code_site", "numero_carte", "niveau", "oem"};
    return Keys[static_cast<std::size_t>(kind)];
}

} // namespace twdecode
