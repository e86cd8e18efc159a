#pragma once

#include "decoding/formats/FormatDefinition.h"
#include "decoding/formats/FormatReading.h"
#include "decoding/frames/Frame.h"

#include <span>
#include <vector>

namespace decoding {

// A format turned into masks and shifts once, for reading many frames: a
// parity check is an AND and the parity of a word, a field of one run of
// positions a shift and a mask; only scattered and BCD fields and check bytes
// loop, over their few positions or bytes. Reading allocates nothing.
class CompiledFormat {
public:
    CompiledFormat(const FormatDefinition& format, std::size_t index);

    // The reading of a frame of the format's length.
    void Read(const Frame& frame, FormatReading& reading) const;

    // The readings of a frame by formats of its length, one each, in a loop
    // the compiler sees whole: a read goes through every format of its length.
    static void ReadEach(std::span<const CompiledFormat> formats, const Frame& frame,
                         std::span<FormatReading> readings);

    std::size_t Index() const { return index_; }

    // A field's value in a frame of the format's length; none where the
    // format lacks the field or where its BCD digits are not digits.
    std::optional<std::uint64_t> FieldValue(FieldKind kind, std::uint64_t bits) const;

    // Whether every frame that passes one format's checks passes the other's:
    // the same parity and check bytes over the same positions, the same
    // required, fixed, BCD and unused bits.
    bool SameChecks(const CompiledFormat& other) const;
    void SetCheckClass(std::uint32_t checkClass) { checkClass_ = checkClass; }

private:
    struct Field {
        bool present = false;
        bool bcd = false;
        std::optional<std::uint64_t> fixedValue;
        std::int32_t width = 0;
        // One run of positions: (bits >> shift) & mask.
        std::int32_t shift = 0;
        std::uint64_t mask = 0;
        // Scattered positions: the shift of each bit, most significant first.
        std::vector<std::int32_t> scattered;
    };
    // What checking a field takes (a fixed value or BCD digits), packed so
    // that the few a format has sit together: most are one run of plain
    // binary, read inline with a shift and a mask; the others go through
    // their full Field. A field that cannot fail is read only when asked
    // for.
    struct FieldStep {
        std::uint64_t mask = 0;
        std::uint64_t fixedValue = 0;
        std::int32_t shift = 0;
        std::uint8_t kind = 0;
        bool simple = false;
        bool fixed = false;
    };
    struct ParityCheck {
        std::uint64_t checked = 0; // the covered positions and the parity bit
        std::uint64_t bit = 0;
        bool odd = false;

        friend bool operator==(const ParityCheck&, const ParityCheck&) = default;
        friend auto operator<=>(const ParityCheck&, const ParityCheck&) = default;
    };
    struct ByteCheck {
        std::int32_t dataShift = 0;
        std::int32_t byteCount = 0;
        std::int32_t targetShift = 0;
        std::uint64_t targetMask = 0;

        friend bool operator==(const ByteCheck&, const ByteCheck&) = default;
    };

    // Defined before ReadEach, its one caller, which inlines it.
    void ReadOne(const Frame& frame, FormatReading& reading) const;
    static Field CompileField(const FieldLayout& layout, std::int32_t length);
    // The field's value, or none when its BCD digits are not all digits.
    static std::optional<std::uint64_t> ReadField(const Field& field, std::uint64_t bits);

    std::size_t index_ = 0;
    bool hasChecks_ = false;
    std::array<Field, FieldKindCount> fields_{};
    std::array<FieldStep, FieldKindCount> steps_{}; // the checked fields, in FieldKind order
    std::size_t stepCount_ = 0;
    std::vector<ParityCheck> parityChecks_;
    std::vector<ByteCheck> byteChecks_;
    std::uint64_t requiredMask_ = 0;
    std::uint64_t requiredValue_ = 0;
    std::uint64_t unusedMask_ = 0;
    std::uint32_t checkClass_ = 0;
};

// The mask of Frame::bits for frame positions, in a frame of `length` bits.
std::uint64_t MaskOf(const PositionList& positions, std::int32_t length);
std::uint64_t MaskOf(const std::vector<CoverPart>& cover, std::int32_t length);

} // namespace decoding
