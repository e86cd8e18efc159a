// The built-in format table against the published layouts: every format's
// strip of positions, the public example frames, and the table's own rule
// that what is encoded decodes back with every check correct.
#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace decoding {
namespace {

const FormatCatalogue& Table() {
    return FormatCatalogue::BuiltIn();
}

const FormatDefinition& Named(std::string_view name) {
    const auto index = Table().Find(name);
    EXPECT_TRUE(index.has_value()) << name;
    return Table().Format(index.value_or(0));
}

// One character per position, as the layout strips of the reference table:
// F/C/I/M a field, E/O a parity bit, X a check byte, 1 a required or written
// one, - nothing.
std::string Strip(const FormatDefinition& format) {
    std::string strip(static_cast<std::size_t>(format.length), '-');
    const auto mark = [&](std::int32_t position, char c) {
        strip[static_cast<std::size_t>(position - 1)] = c;
    };
    constexpr std::array<char, FieldKindCount> Letters = {'F', 'C', 'I', 'M'};
    for (const FieldKind kind : AllFieldKinds) {
        for (const std::int32_t position : Expand(format.Field(kind).positions)) {
            mark(position, Letters[static_cast<std::size_t>(kind)]);
        }
    }
    for (const CheckRule& check : format.checks) {
        const char c = check.kind == CheckKind::XorBytes    ? 'X'
                       : check.kind == CheckKind::OddParity ? 'O'
                                                            : 'E';
        for (std::int32_t position = check.target.first; position <= check.target.last;
             ++position) {
            mark(position, c);
        }
    }
    for (const auto* constraints : {&format.written, &format.required}) {
        for (const BitConstraint& constraint : *constraints) {
            const std::vector<std::int32_t> positions = Expand(constraint.positions);
            for (std::size_t i = 0; i < positions.size(); ++i) {
                if (constraint.bits[i] == '1') {
                    mark(positions[i], '1');
                }
            }
        }
    }
    return strip;
}

TEST(FormatTable, EveryFormatHasThePublishedLayoutStrip) {
    struct Row {
        const char* name;
        const char* strip;
    };
    const Row table[] = {
        {"H10301", "EFFFFFFFFCCCCCCCCCCCCCCCCO"},
        {"ind26", "EFFFFFFFFFFFFCCCCCCCCCCCCO"},
        {"ind27", "FFFFFFFFFFFFFCCCCCCCCCCCCCC"},
        {"indasc27", "FCCCFFFFFFFCFCCCFCCFCCFCFCC"},
        {"Tecom27", "CCFFCCFCCCFCCCFFCCFFCCFFFCC"},
        {"2804W", "E-O-FFFFFFFFCCCCCCCCCCCCCCCO"},
        {"ind29", "FFFFFFFFFFFFFCCCCCCCCCCCCCCCC"},
        {"ATSW30", "EFFFFFFFFFFFFCCCCCCCCCCCCCCCCO"},
        {"ADT31", "-FFFFCCCCCCCCCCCCCCCCCCCCCCC---"},
        {"HCP32", "-CCCCCCCCCCCCCCCCCCCCCCCC-------"},
        {"HPP32", "-FFFFFFFFFFFFCCCCCCCCCCCCCCCCCCC"},
        {"Kastle", "E1IIIIIFFFFFFFFCCCCCCCCCCCCCCCCO"},
        {"Kantech", "-------FFFFFFFFCCCCCCCCCCCCCCCC-"},
        {"WIE32", "----FFFFFFFFFFFFCCCCCCCCCCCCCCCC"},
        {"D10202", "EFFFFFFFCCCCCCCCCCCCCCCCCCCCCCCCO"},
        {"H10306", "EFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCO"},
        {"N10002", "EFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCO"},
        {"Optus34", "-CCCCCCCCCCCCCCCC-----FFFFFFFFFFF-"},
        {"SMP34", "-FFFFFFFFFFFFFIIICCCCCCCCCCCCCCCC-"},
        {"BQT34", "EFFFFFFFFCCCCCCCCCCCCCCCCCCCCCCCCO"},
        {"C1k35s", "OEFFFFFFFFFFFFCCCCCCCCCCCCCCCCCCCCO"},
        {"C15001", "EMMMMMMMMMMFFFFFFFFCCCCCCCCCCCCCCCCO"},
        {"S12906", "OFFFFFFFFIICCCCCCCCCCCCCCCCCCCCCCCCO"},
        {"S12906b", "OFFFFFFFFEECCCCCCCCCCCCCCCCCCCCCCCC-"},
        {"Sie36", "OFFFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCE"},
        {"Wiegand36", "OFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCMME"},
        {"H10320", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCEOEE-"},
        {"H10304", "EFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCCCCO"},
        {"H10302", "ECCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCO"},
        {"P10004", "-FFFFFFFFFFFFFCCCCCCCCCCCCCCCCCC-----"},
        {"HGen37", "E-OECCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC1"},
        {"MDI37", "EFFFFFFCCCCCCCCCCCCCCCCCCCCCCCCCCCCCO"},
        {"BQT38", "ECCCCCCCCCCCCCCCCCCCIIIIFFFFFFFFFFFFFO"},
        {"ISCS", "EMMMMFFFFFFFFFFCCCCCCCCCCCCCCCCCCCCCCO"},
        {"PW39", "EFFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCCCCCO"},
        {"P10001", "1111FFFFFFFFFFFFCCCCCCCCCCCCCCCCXXXXXXXX"},
        {"Casi40", "-CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC-"},
        {"Verkada40", "EFFFFFFFFFFCCCCCCCCCCCCCCCCCCCCCCCCCCCCE"},
        {"BC40", "MMMMMMMFFFFFFFFFFFFCCCCCCCCCCCCCCCCCCC-O"},
        {"Defcon32", "EFFFFFFFFFFFFFFFFIIIICCCCCCCCCCCCCCCCCCCCO"},
        {"H800002", "EFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCO"},
        {"C1k48s", "OEFFFFFFFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCCCCCCCCO"},
        {"Wiegand50", "EFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCO"},
        {"Avig56", "EFFFFFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCO"},
        {"IR56", "FFFFFFFFFFFFFFFFFFFFFFFFCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"},
    };
    ASSERT_EQ(std::size(table), Table().Formats().size());
    std::set<std::size_t> seen;
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const auto index = Table().Find(row.name);
        ASSERT_TRUE(index.has_value());
        seen.insert(*index);
        EXPECT_EQ(Strip(Table().Format(*index)), row.strip);
    }
    EXPECT_EQ(seen.size(), std::size(table));
}

// The check bits' covers as the layouts list them, where they are not one
// plain range.
TEST(FormatTable, ChecksCoverThePublishedPositions) {
    struct Row {
        const char* name;
        std::size_t check;
        std::vector<std::int32_t> covered;
    };
    const Row table[] = {
        {"2804W", 0, {5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24, 26, 27}},
        {"C1000-35", 0, {3,  4,  6,  7,  9,  10, 12, 13, 15, 16, 18,
                         19, 21, 22, 24, 25, 27, 28, 30, 31, 33, 34}},
        {"C1000-35", 1, {2,  3,  5,  6,  8,  9,  11, 12, 14, 15, 17,
                         18, 20, 21, 23, 24, 26, 27, 29, 30, 32, 33}},
        {"S12906b", 0, {2,  3,  5,  6,  8,  9,  13, 14, 16, 17, 19,
                        20, 22, 23, 25, 26, 28, 29, 31, 32, 34, 35}},
        {"S12906b", 1, {3,  4,  6,  7,  9,  12, 14, 15, 17, 18, 20,
                        21, 23, 24, 26, 27, 29, 30, 32, 33, 35, 36}},
        {"S12906b", 2, {2,  4,  5,  7,  8,  12, 13, 15, 16, 18, 19,
                        21, 22, 24, 25, 27, 28, 30, 31, 33, 34, 36}},
        {"Sie36", 0, {2,  4,  5,  7,  8,  10, 11, 13, 14, 16, 17, 19,
                      20, 22, 23, 25, 26, 28, 29, 31, 32, 34, 35}},
        {"Sie36", 1, {2,  3,  5,  6,  8,  9,  11, 12, 14, 15, 17, 18,
                      20, 21, 23, 24, 26, 27, 29, 30, 32, 33, 35}},
        {"H10320", 2, {3, 7, 11, 15, 19, 23, 29, 31}},
        {"H10320", 3, {4, 8, 12, 16, 20, 24, 30, 32}},
        {"HGen37", 1, {7, 11, 15, 19, 23, 27, 31, 35}},
        {"Defcon32", 0, {3, 5, 7, 9, 11, 13, 15, 17, 19, 21}},
        {"Defcon32", 1, {22, 24, 26, 28, 30, 32, 34, 36, 38, 40}},
        {"C1000-48", 0, {4,  5,  7,  8,  10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25,
                         26, 28, 29, 31, 32, 34, 35, 37, 38, 40, 41, 43, 44, 46, 47}},
        {"C1000-48", 1, {3,  4,  6,  7,  9,  10, 12, 13, 15, 16, 18, 19, 21, 22, 24,
                         25, 27, 28, 30, 31, 33, 34, 36, 37, 39, 40, 42, 43, 45, 46}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.name) + " check " + std::to_string(row.check + 1));
        const FormatDefinition& format = Named(row.name);
        ASSERT_LT(row.check, format.checks.size());
        EXPECT_EQ(Expand(format.checks[row.check].covered), row.covered);
    }
}

TEST(FormatTable, ScatteredFieldsReadTheirPositionsMostSignificantFirst) {
    // In indasc27 the site code's most significant bit is at position 10 and
    // the card number's at 27; Tecom27 puts the card number's at 1.
    const Frame top{27, PositionMask(27, 10) | PositionMask(27, 27)};
    const FormatReading indasc = Table().ReadWith(top, *Table().Find("indasc27"));
    EXPECT_EQ(indasc.Field(FieldKind::SiteCode), 1U << 12);
    EXPECT_EQ(indasc.Field(FieldKind::CardNumber), 1U << 13);
    const FormatReading tecom =
        Table().ReadWith(Frame{27, PositionMask(27, 3)}, *Table().Find("Tecom27"));
    EXPECT_EQ(tecom.Field(FieldKind::SiteCode), 1U);
    EXPECT_EQ(tecom.Field(FieldKind::CardNumber), 0U);
}

TEST(FormatTable, PublicExamplesEncodeAndDecode) {
    struct Row {
        const char* name;
        std::uint64_t site;
        std::uint64_t card;
        const char* bits;
    };
    const Row table[] = {
        {"H10301", 42, 69, "10010101000000000010001010"},
        {"ind26", 42, 69, "10000001010100000010001010"},
        {"ind27", 42, 69, "000000010101000000001000101"},
        {"H10301", 123, 4567, "10111101100010001110101110"}, // 0x2F623AE
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.name) + " " + row.bits);
        const auto index = *Table().Find(row.name);
        const CardEncoding encoding =
            EncodeCard(Table().Format(index), {row.site, row.card, std::nullopt, std::nullopt});
        ASSERT_FALSE(encoding.refusal);
        EXPECT_EQ(BitsOf(encoding.frame), row.bits);
        const FormatReading reading = Table().ReadWith(FrameOfBits(row.bits), index);
        EXPECT_EQ(reading.Field(FieldKind::SiteCode), row.site);
        EXPECT_EQ(reading.Field(FieldKind::CardNumber), row.card);
        const Verdict expected =
            Table().Format(index).HasChecks() ? Verdict::ChecksPass : Verdict::NoChecks;
        EXPECT_EQ(reading.verdict, expected);
    }
}

// Random values within each field: the low end, the largest, and values in
// between of every size.
std::uint64_t RandomValue(const FieldLayout& field, std::mt19937_64& random) {
    const std::uint64_t largest = field.Largest();
    if (field.fixedValue) {
        return largest;
    }
    switch (random() % 4) {
    case 0:
        return 0;
    case 1:
        return largest;
    default:
        break;
    }
    const std::uint64_t value = random() >> (random() % 64);
    return largest == ~std::uint64_t{0} ? value : value % (largest + 1);
}

// Every format, with any values in range: encoding then decoding gives them
// back, every check correct.
TEST(FormatTable, EncodedValuesDecodeBackWithEveryCheckCorrect) {
    std::mt19937_64 random(13);
    for (std::size_t index = 0; index < Table().Formats().size(); ++index) {
        const FormatDefinition& format = Table().Format(index);
        SCOPED_TRACE(format.name);
        for (int trial = 0; trial < 2000; ++trial) {
            FieldValues values;
            for (const FieldKind kind : AllFieldKinds) {
                const FieldLayout& field = format.Field(kind);
                if (field.Present() && (random() % 8 != 0 || field.fixedValue)) {
                    values[static_cast<std::size_t>(kind)] = RandomValue(field, random);
                }
            }
            const CardEncoding encoding = EncodeCard(format, values);
            ASSERT_FALSE(encoding.refusal);
            const FormatReading reading = Table().ReadWith(encoding.frame, index);
            ASSERT_EQ(reading.Fields(), encoding.written);
            ASSERT_EQ(reading.verdict,
                      format.HasChecks() ? Verdict::ChecksPass : Verdict::NoChecks);
        }
    }
}

// The positions a format checks: what its checks cover, their own bits, and
// the required bits.
std::uint64_t Guarded(const FormatDefinition& format) {
    std::uint64_t guarded = 0;
    for (const CheckRule& check : format.checks) {
        guarded |= MaskOf(check.covered, format.length) | MaskOf({check.target}, format.length);
    }
    for (const BitConstraint& constraint : format.required) {
        guarded |= MaskOf(constraint.positions, format.length);
    }
    return guarded;
}

TEST(FormatTable, EverySingleBitFlipOfACheckedPositionIsCaught) {
    std::mt19937_64 random(26);
    for (std::size_t index = 0; index < Table().Formats().size(); ++index) {
        const FormatDefinition& format = Table().Format(index);
        if (!format.HasChecks()) {
            continue;
        }
        SCOPED_TRACE(format.name);
        const std::uint64_t guarded = Guarded(format);
        for (int trial = 0; trial < 50; ++trial) {
            FieldValues values;
            for (const FieldKind kind : AllFieldKinds) {
                if (format.Field(kind).Present()) {
                    values[static_cast<std::size_t>(kind)] =
                        RandomValue(format.Field(kind), random);
                }
            }
            const Frame frame = EncodeCard(format, values).frame;
            for (std::int32_t position = 1; position <= format.length; ++position) {
                const std::uint64_t bit = PositionMask(format.length, position);
                const Frame flipped{frame.length, frame.bits ^ bit};
                const Verdict verdict = Table().ReadWith(flipped, index).verdict;
                if ((guarded & bit) != 0) {
                    ASSERT_EQ(verdict, Verdict::ChecksFail) << "position " << position;
                }
            }
        }
    }
}

TEST(FormatTable, FlipsOutsideEveryCheckGoUnnoticed) {
    // Defcon32's parity bits cover every other position only; BC40's covers
    // the card number only; H10320 leaves positions 27 and 28 out.
    struct Row {
        const char* name;
        std::int32_t position;
    };
    const Row table[] = {{"Defcon32", 4}, {"Defcon32", 23}, {"BC40", 10}, {"HGen37", 6}};
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.name) + " position " + std::to_string(row.position));
        const auto index = *Table().Find(row.name);
        const Frame frame = EncodeCard(Table().Format(index), {}).frame;
        const Frame flipped{frame.length, frame.bits ^ PositionMask(frame.length, row.position)};
        EXPECT_EQ(Table().ReadWith(flipped, index).verdict, Verdict::ChecksPass);
    }
}

TEST(FormatTable, DecodeConditionsFailTheFormatAndNameWhatFailed) {
    const auto read = [](const char* name, const Frame& frame) {
        return Table().ReadWith(frame, *Table().Find(name));
    };
    const auto encoded = [](const char* name, FieldValues values) {
        return EncodeCard(Named(name), values).frame;
    };
    const auto flip = [](Frame frame, std::int32_t position) {
        frame.bits ^= PositionMask(frame.length, position);
        return frame;
    };
    const auto at = [](std::int32_t length, std::int32_t position) {
        return PositionMask(length, position);
    };

    // Kastle and HGen37 require a one at position 2 and 37.
    const FormatReading kastle = read("Kastle", flip(encoded("Kastle", {}), 2));
    EXPECT_EQ(kastle.verdict, Verdict::ChecksFail);
    EXPECT_EQ(kastle.failedRequiredBits, at(32, 2));
    EXPECT_EQ(kastle.wrongCheckBits, at(32, 1)); // bit 1 covers position 2
    const FormatReading hgen = read("HGen37", flip(encoded("HGen37", {}), 37));
    EXPECT_EQ(hgen.failedRequiredBits, at(37, 37));
    EXPECT_EQ(hgen.wrongCheckBits, 0U);

    // P10001: the 1111 header is required and the check byte is checked.
    const Frame p10001 = encoded("P10001", {12, 345, std::nullopt, std::nullopt});
    EXPECT_EQ(read("P10001", p10001).verdict, Verdict::ChecksPass);
    EXPECT_EQ(read("P10001", flip(p10001, 3)).failedRequiredBits, at(40, 3));
    const FormatReading wrongByte = read("P10001", flip(p10001, 20));
    EXPECT_EQ(wrongByte.wrongCheckBytes, LowBits(8));
    EXPECT_EQ(wrongByte.failedRequiredBits, 0U);
    EXPECT_EQ(wrongByte.verdict, Verdict::ChecksFail);

    // H10320: a nibble above 9 is no BCD digit; the card number is then none.
    const Frame h10320 = encoded("H10320", {std::nullopt, 12345678, std::nullopt, std::nullopt});
    EXPECT_EQ(read("H10320", h10320).Field(FieldKind::CardNumber), 12345678U);
    Frame notDigits = h10320;
    notDigits.bits |= at(37, 1) | at(37, 2); // the first digit, 0001, becomes 1101
    const FormatReading bcd = read("H10320", notDigits);
    EXPECT_EQ(bcd.verdict, Verdict::ChecksFail);
    EXPECT_FALSE(bcd.Field(FieldKind::CardNumber).has_value());
    EXPECT_TRUE(bcd.FieldFailed(FieldKind::CardNumber));

    // S12906b is only itself with site code 217; another site code fails it
    // even with every parity bit right.
    const FormatDefinition& s12906b = Named("S12906b");
    FormatDefinition anySite = s12906b;
    anySite.fields[0].fixedValue.reset();
    const Frame site216 = EncodeCard(anySite, {216, 77, std::nullopt, std::nullopt}).frame;
    const FormatReading other = read("S12906b", site216);
    EXPECT_EQ(other.verdict, Verdict::ChecksFail);
    EXPECT_EQ(other.wrongCheckBits, 0U);
    EXPECT_TRUE(other.FieldFailed(FieldKind::SiteCode));
    EXPECT_EQ(other.Field(FieldKind::SiteCode), 216U);
}

TEST(FormatTable, EncodingRefusesWhatAFieldCannotHoldNamingTheField) {
    struct Row {
        const char* name;
        FieldValues values;
        const char* refusal;
    };
    constexpr auto none = std::nullopt;
    const Row table[] = {
        {"H10301", {256, 1, none, none}, "code site 256 : au plus 255 (8 bits) en H10301"},
        {"H10301",
         {1, 65536, none, none},
         "numéro de carte 65536 : au plus 65535 (16 bits) en H10301"},
        {"H10302", {1, 1, none, none}, "code site 1 : H10302 n'a pas de code site"},
        {"H10301", {1, 1, 2, none}, "niveau d'émission 2 : H10301 n'a pas de niveau d'émission"},
        {"H10301", {1, 1, none, 5}, "code OEM 5 : H10301 n'a pas de code OEM"},
        {"Kastle", {1, 1, 32, none}, "niveau d'émission 32 : au plus 31 (5 bits) en Kastle"},
        {"C15001", {1, 1, none, 1024}, "code OEM 1024 : au plus 1023 (10 bits) en C15001"},
        {"H10320",
         {none, 100000000, none, none},
         "numéro de carte 100000000 : au plus 99999999 (8 chiffres BCD) en H10320"},
        {"S12906b", {218, 1, none, none}, "code site 218 : S12906b a toujours le code site 217"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.refusal);
        const FormatDefinition& format = Named(row.name);
        const CardEncoding encoding = EncodeCard(format, row.values);
        ASSERT_TRUE(encoding.refusal);
        EXPECT_EQ(RefusalText(*encoding.refusal, format), row.refusal);
    }
}

TEST(FormatTable, ValuesNotGivenTakeTheFormatsOwn) {
    // C15001's OEM code is 900 unless given; S12906b's site code is 217.
    const CardEncoding c15001 = EncodeCard(Named("C15001"), {1, 2, std::nullopt, std::nullopt});
    EXPECT_EQ(c15001.written[3], 900U);
    EXPECT_EQ(EncodeCard(Named("C15001"), {1, 2, std::nullopt, 0}).written[3], 0U);
    const CardEncoding s12906b =
        EncodeCard(Named("S12906b"), {std::nullopt, 5, std::nullopt, std::nullopt});
    ASSERT_FALSE(s12906b.refusal);
    EXPECT_EQ(s12906b.written[0], 217U);
    EXPECT_FALSE(EncodeCard(Named("S12906b"), {217, 5, std::nullopt, std::nullopt}).refusal);
    // A field the format lacks stays none.
    EXPECT_FALSE(c15001.written[2].has_value());
}

} // namespace
} // namespace decoding
