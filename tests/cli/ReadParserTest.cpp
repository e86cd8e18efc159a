#include "input/ReadParser.h"

#include "ReadText.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace twdecode {
namespace {

// In seven bytes the first is the length and the bits run from the last byte backwards: 189, 136
// and 235 give 24 bits, and the top two bits of 128 give the final 10.
constexpr decoding::Frame Example = {26, 0x2F623AE};

struct GoodRead {
    std::string_view line;
    ReadForm form;
    decoding::Frame frame;
};

TEST(ParseLine, ReadsEachFormOfTheSameFrame) {
    const GoodRead table[] = {
        {"26.0.0.128.235.136.189", ReadForm::SevenBytes, Example},
        {"26:2F623AE", ReadForm::Hex, Example},
        {"26:0x2f623ae", ReadForm::Hex, Example},
        {"26:0X0002F623AE", ReadForm::Hex, Example},
        {"0b10111101100010001110101110", ReadForm::Bits, Example},
        {"  \t26.0.0.128.235.136.189 \r", ReadForm::SevenBytes, Example},
        {"026.000.0.128.235.136.189", ReadForm::SevenBytes, Example},
        {"1.0.0.0.0.0.128", ReadForm::SevenBytes, {1, 1}},
        {"48.255.255.255.255.255.255", ReadForm::SevenBytes, {48, 0xFFFFFFFFFFFF}},
        {"48:FFFFFFFFFFFF", ReadForm::Hex, {48, 0xFFFFFFFFFFFF}},
        {"1:1", ReadForm::Hex, {1, 1}},
        {"0b0", ReadForm::Bits, {1, 0}},
        {"0B1", ReadForm::Bits, {1, 1}},
        {"26 .0.0.128.235.136.189", ReadForm::SevenBytes, Example},
        {"26,0,0,128,235,136,189", ReadForm::SevenBytes, Example},
        {"9:1FF", ReadForm::Hex, {9, 0x1FF}},
    };
    for (const GoodRead& row : table) {
        SCOPED_TRACE(row.line);
        CardRead read;
        std::string fault;
        ASSERT_EQ(ParseLine(row.line, Job::Wiegand, read, fault), LineKind::Read) << fault;
        EXPECT_EQ(read.form, row.form);
        EXPECT_EQ(read.frame, row.frame);
        EXPECT_EQ(read.bytes, decoding::SevenBytesOf(row.frame));
    }
}

// The first character after any blanks decides: a # there skips the line even when a well-formed
// read follows it, for either job.
TEST(ParseLine, SkipsBlankAndCommentLines) {
    for (const std::string_view line : {"", "   ", "\t\r", "# 26.0.0.0.0.0.0", "  #x"}) {
        CardRead read;
        std::string fault;
        EXPECT_EQ(ParseLine(line, Job::Wiegand, read, fault), LineKind::Skipped) << line;
        EXPECT_EQ(ParseLine(line, Job::Magnetic, read, fault), LineKind::Skipped) << line;
    }
}

// The line is an owning string because one row is built by concatenation; a view of that temporary
// would dangle once the table is initialised.
struct BadRead {
    std::string line;
    std::string_view fault;
};

TEST(ParseLine, SaysWhatIsWrongWithABadRead) {
    const BadRead table[] = {
        {"26.0.0.300.1.1.1", "octet 4 : 300 dépasse 255"},
        {"1000.0.0.0.0.0.0", "octet 1 : 1000 dépasse 255"},
        {"26.0.0.0.0.0.99999999999999999999", "octet 7 : 99999999999999999999 dépasse 255"},
        {"26.0..0.0.0.0", "octet 3 : vide"},
        {"26.0.0.0.0.0.", "octet 7 : vide"},
        {"26.0.0.1a.0.0.0", "octet 4 : « 1a » n'est pas un nombre décimal"},
        {"26.0.-1.0.0.0.0", "octet 3 : « -1 » n'est pas un nombre décimal"},
        {"26.0.0.0.0.0", "sept octets attendus (séparés par des points, des virgules ou des "
                         "espaces), 6 trouvés"},
        {"26.0.0.0.0.0.0.0", "sept octets attendus (séparés par des points, des virgules ou des "
                             "espaces), 8 trouvés"},
        {"60.0.0.0.0.0.0", "longueur 60 : au plus 48 bits dans sept octets"},
        {"0.0.0.0.0.0.0", "longueur 0 : au moins 1 bit"},
        {"65:1", "longueur 65 : au plus 64 bits"},
        {"0:1", "longueur 0 : au moins 1 bit"},
        {":1", "longueur manquante avant « : »"},
        {"x:1", "longueur « x » : pas un nombre décimal"},
        {"26:", "valeur hexadécimale manquante après « : »"},
        {"26:0x", "valeur hexadécimale manquante après « : »"},
        {"26:2G", "valeur « 2G » : pas un nombre hexadécimal"},
        {"26:1:2", "valeur « 1:2 » : pas un nombre hexadécimal"},
        {"26:4000000", "valeur « 4000000 » : plus de 26 bits"},
        {"9:200", "valeur « 200 » : plus de 9 bits"},
        {"64:10000000000000000", "valeur « 10000000000000000 » : plus de 64 bits"},
        {"48:1000000000000", "valeur « 1000000000000 » : plus de 48 bits"},
        {"8:100000000000000000000", "valeur « 100000000000000000000 » : plus de 8 bits"},
        {"0b", "aucun bit après 0b"},
        {"0b102", "« 0b102 » : seuls 0 et 1 suivent 0b"},
        {"0b" + std::string(65, '1'), "longueur 65 : au plus 64 bits"},
        {"abcdefghijklmnopqrstuvwxyz0123",
         "« abcdefghijklmnopqrstuvwx… » : forme inconnue ; attendu sept octets "
         "(26.0.0.128.235.136.189), longueur:hex (26:2F623AE), hex (2F623AE) ou 0b suivi des "
         "bits"},
        {"26.0.0.\x1b[31m.0.0.0", "octet 4 : « ?[31m » n'est pas un nombre décimal"},
    };
    for (const BadRead& row : table) {
        SCOPED_TRACE(row.line);
        CardRead read;
        std::string fault;
        ASSERT_EQ(ParseLine(row.line, Job::Wiegand, read, fault), LineKind::Invalid);
        EXPECT_EQ(fault, row.fault);
    }
}

TEST(ParseLine, MagneticReadsAreSevenBytesOfData) {
    CardRead read;
    std::string fault;
    ASSERT_EQ(ParseLine("67.33.9.135.101.67.33", Job::Magnetic, read, fault), LineKind::Read);
    EXPECT_EQ(read.bytes, (decoding::SevenBytes{67, 33, 9, 135, 101, 67, 33}));
    // Byte 1 is data here: no length limit, no bits past a frame.
    ASSERT_EQ(ParseLine("255.255.0.0.0.0.1", Job::Magnetic, read, fault), LineKind::Read);
    // Dropping the length rule does not lift the byte range: 256 is still refused, in the same
    // words as for a Wiegand read.
    EXPECT_EQ(ParseLine("0.0.0.0.0.0.256", Job::Magnetic, read, fault), LineKind::Invalid);
    EXPECT_EQ(fault, "octet 7 : 256 dépasse 255");
    EXPECT_EQ(ParseLine("26:2F623AE", Job::Magnetic, read, fault), LineKind::Invalid);
    EXPECT_EQ(fault, "une lecture magnétique s'écrit en sept octets : 67.33.9.135.101.67.33");
}

// Every frame written in every form reads back as itself.
TEST(ParseLine, EveryFrameWrittenInAnyFormReadsBackAsItself) {
    // The fixed seed gives the same frames on every run, so a failure can be reproduced.
    std::mt19937_64 random(3);
    for (int trial = 0; trial < 5000; ++trial) {
        // Lengths cycle from 1 to 64, so 5000 trials try each at least 78 times.
        const auto length = static_cast<std::int32_t>(1 + trial % 64);
        // The mask clears bits above the length; without it the hex form could hold a value too
        // wide for its frame and be refused.
        const decoding::Frame frame{length, random() & decoding::LowBits(length)};
        for (const ReadForm form : {ReadForm::SevenBytes, ReadForm::Hex, ReadForm::Bits}) {
            if (form == ReadForm::SevenBytes && length > decoding::WidestSevenByteFrame) {
                continue;
            }
            const std::string text = ReadText(frame, form);
            CardRead read;
            std::string fault;
            ASSERT_EQ(ParseLine(text, Job::Wiegand, read, fault), LineKind::Read)
                << text << ": " << fault;
            ASSERT_EQ(read.frame, frame) << text;
            ASSERT_EQ(read.form, form) << text;
        }
    }
    // Fixed texts catch what the round trip cannot: a mistake made alike in writing and reading
    // would still give the frame back.
    EXPECT_EQ(ReadText(Example, ReadForm::SevenBytes), "26.0.0.128.235.136.189");
    EXPECT_EQ(ReadText(Example, ReadForm::Hex), "26:2F623AE");
    EXPECT_EQ(ReadText(Example, ReadForm::Bits), "0b10111101100010001110101110");
}

} // namespace
} // namespace twdecode
