// What one look at a read tells: its classes of characters, head and tail
// apart, and its colons and full stops or commas, counted in one word per
// character whatever their number.
#include "input/forms/TextShape.h"

#include "input/forms/Characters.h"

#include <gtest/gtest.h>
#include <string>

namespace twdecode::forms {
namespace {

TEST(TextShape, CountsColonsAndPunctuationAndGathersClasses) {
    const TextShape shape = ShapeOfWord("0x26:2F.6,3:A#");
    EXPECT_EQ(shape.head, BinaryDigit | OtherCharacter);
    EXPECT_EQ(shape.tail, DecimalDigit | HexLetter | Colon | Punctuation | Hash);
    EXPECT_EQ(shape.colons, 2U);
    EXPECT_EQ(shape.punctuation, 2U);

    // A whole line of them: no count spills into another.
    const std::string many = "1" + std::string(5000, ':') + std::string(7000, '.');
    const TextShape line = ShapeOfLine(many);
    EXPECT_EQ(line.colons, 5000U);
    EXPECT_EQ(line.punctuation, 7000U);
    EXPECT_EQ(line.Seen(), BinaryDigit | Colon | Punctuation);

    const TextShape empty = ShapeOfWord("");
    EXPECT_EQ(empty.Seen(), 0);
    EXPECT_EQ(empty.colons + empty.punctuation, 0U);
}

} // namespace
} // namespace twdecode::forms
