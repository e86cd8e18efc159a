// Keypad readers: a key press in a frame of 4 or 8 bits, and a whole PIN in
// one 26-bit frame. The 26-bit frames below were written by the H10301
// encoder with code site 0 or the BCD digits' value, not by the PIN code.
#include "decoding/keypad/KeypadKey.h"
#include "decoding/keypad/KeypadPin.h"
#include "decoding/keypad/KeypadWords.h"

#include <gtest/gtest.h>

namespace {

std::string KeyText(const decoding::Frame& frame) {
    std::string text;
    decoding::AppendKeyText(text, *decoding::ReadKey(frame));
    return text;
}

// Every key in both widths, as makers' manuals give them: the 8-bit frame
// carries the complement of the code above it.
TEST(KeypadKey, ReadsEveryKeyInFourAndEightBits) {
    const struct {
        char key;
        std::uint64_t fourBits;
        std::uint64_t eightBits;
    } keys[] = {
        {'0', 0x0, 0xF0}, {'1', 0x1, 0xE1}, {'2', 0x2, 0xD2}, {'3', 0x3, 0xC3},
        {'4', 0x4, 0xB4}, {'5', 0x5, 0xA5}, {'6', 0x6, 0x96}, {'7', 0x7, 0x87},
        {'8', 0x8, 0x78}, {'9', 0x9, 0x69}, {'*', 0xA, 0x5A}, {'#', 0xB, 0x4B},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.key);
        const decoding::Frame four{4, key.fourBits};
        const decoding::Frame eight{8, key.eightBits};
        EXPECT_EQ(decoding::ReadKey(four)->Key(), key.key);
        EXPECT_EQ(decoding::ReadKey(eight)->Key(), key.key);
        EXPECT_EQ(decoding::KeyFrame(key.key, 4), four);
        EXPECT_EQ(decoding::KeyFrame(key.key, 8), eight);
        EXPECT_EQ(KeyText(eight),
                  std::string(1, key.key) + " (trame de 8 bits, complément correct)");
        EXPECT_EQ(KeyText(four), std::string(1, key.key) + " (trame de 4 bits, rien à vérifier)");
    }
}

// A frame that is no key says why: the complement's wrong bits named as a
// wrong parity bit is, and what the code would have been.
TEST(KeypadKey, NamesWhyAFrameIsNoKey) {
    const struct {
        decoding::Frame frame;
        const char* text;
    } frames[] = {
        {{8, 0xA1},
         "aucune (trame de 8 bits, complément incorrect : bit 2 ; le quartet bas dirait 1)"},
        {{8, 0x55},
         "aucune (trame de 8 bits, complément incorrect : bits 1, 2, 3 et 4 ; le quartet bas "
         "dirait 5)"},
        {{8, 0x05},
         "aucune (trame de 8 bits, complément incorrect : bits 1 et 3 ; le quartet bas "
         "dirait 5)"},
        {{8, 0x3C},
         "aucune (trame de 8 bits, complément correct : 1100 n'est le code d'aucune "
         "touche)"},
        {{8, 0xFF},
         "aucune (trame de 8 bits, complément incorrect : bits 1, 2, 3 et 4 ; 1111 "
         "n'est le code d'aucune touche)"},
        {{4, 0xC}, "aucune (trame de 4 bits : 1100 n'est le code d'aucune touche)"},
        {{4, 0xF}, "aucune (trame de 4 bits : 1111 n'est le code d'aucune touche)"},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.text);
        EXPECT_FALSE(decoding::ReadKey(frame.frame)->Key().has_value());
        EXPECT_EQ(KeyText(frame.frame), frame.text);
    }
}

TEST(KeypadKey, OnlyFramesOfFourOrEightBitsAreKeys) {
    for (const std::int32_t length : {1, 3, 5, 7, 9, 26}) {
        EXPECT_FALSE(decoding::ReadKey({length, 5}).has_value()) << length;
        EXPECT_FALSE(decoding::KeyFrame('5', length).has_value()) << length;
    }
    EXPECT_FALSE(decoding::KeyFrame('A', 8).has_value());
}

std::string PinText(const decoding::PinReading& pin) {
    std::string text;
    if (pin.binary) {
        decoding::AppendBinaryPinText(text, pin);
    }
    if (pin.bcdCount > 0) {
        decoding::AppendBcdPinText(text.append(text.empty() ? "" : " | "), pin);
    }
    return text;
}

TEST(KeypadPin, ReadsBinaryAndBcdPinsOfTwentySixBitFrames) {
    const struct {
        const char* what;
        std::uint64_t bits;
        const char* text;
    } frames[] = {
        {"binary 1234", 0x00009A4, "1234 (binaire, code site 0)"},
        {"binary 1, also BCD", 0x0000002, "1 (binaire, code site 0) | 00001 (BCD)"},
        {"the reader's error value", 0x001FFFF,
         "aucun : 65535 est la valeur d'erreur du lecteur (binaire, code site 0)"},
        {"0000 then five digits", 0x002468A, "12345 (BCD)"},
        {"six digits", 0x02468AC, "123456 (BCD)"},
        {"a nibble that is no digit", 0x024694C, ""},
        {"binary 4660 is also BCD 01234", 0x2002469, "4660 (binaire, code site 0) | 01234 (BCD)"},
        {"a blank card: code site 0, number 0, read as BCD only", 0x0000001, "00000 (BCD)"},
        {"the binary 1234 with its last parity bit wrong", 0x00009A5, ""},
        {"the six digits with their first parity bit wrong", 0x22468AC, ""},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.what);
        EXPECT_EQ(PinText(decoding::ReadPin({26, frame.bits})), frame.text);
    }
    EXPECT_FALSE(decoding::ReadPin({25, 0x00009A4 >> 1}).Any()) << "26 bits only";
}

TEST(KeypadPin, EncodesWhatItReadsBack) {
    for (const std::uint32_t pin : {1U, 1234U, 9999U, 65534U}) {
        const auto frame = decoding::BinaryPinFrame(pin);
        ASSERT_TRUE(frame.has_value()) << pin;
        EXPECT_EQ(decoding::ReadPin(*frame).binary, pin);
    }
    EXPECT_EQ(decoding::BinaryPinFrame(1234)->bits, 0x00009A4U);
    EXPECT_FALSE(decoding::BinaryPinFrame(0).has_value());
    EXPECT_FALSE(decoding::BinaryPinFrame(decoding::ReaderErrorPin).has_value());
    const struct {
        const char* typed;
        const char* read;
    } bcd[] = {{"12345", "12345"}, {"123456", "123456"}, {"1234", "01234"}, {"000000", "00000"}};
    for (const auto& pin : bcd) {
        const auto frame = decoding::BcdPinFrame(pin.typed);
        ASSERT_TRUE(frame.has_value()) << pin.typed;
        EXPECT_EQ(decoding::ReadPin(*frame).Bcd(), pin.read);
    }
    EXPECT_EQ(decoding::BcdPinFrame("12345")->bits, 0x002468AU);
    for (const char* refused : {"", "1234567", "12a4"}) {
        EXPECT_FALSE(decoding::BcdPinFrame(refused).has_value()) << refused;
    }
}

} // namespace
