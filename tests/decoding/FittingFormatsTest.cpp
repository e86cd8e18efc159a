// The text the window's Wiegand group gives of a frame: the formats whose
// checks pass, with their fields, or why there is none.
#include "decoding/formats/FittingFormats.h"

#include "decoding/frames/Wiegand.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

using decoding::FittingFormatsText;
using decoding::FormatCatalogue;

namespace {

// CardBits as the window builds it from the seven raw-byte texts, byte 1
// being the frame length.
struct WindowFrame {
    std::string bits;
    std::int32_t length;
};

WindowFrame FrameOfRead(const std::array<std::string, 7>& bytes) {
    const std::string raw =
        decoding::RawBitsOf({bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6]});
    const std::int32_t length = std::stoi(bytes[0]);
    return {decoding::CardBitsOf(raw, length), length};
}

} // namespace

TEST(FittingFormatsTest, TextForReadsAsTheWindowTakesThem) {
    const struct {
        const char* what;
        std::array<std::string, 7> read;
        std::string text;
    } cases[] = {
        {"the worked example: both 26-bit formats whose parity holds, H10301 first",
         {"26", "0", "0", "128", "235", "136", "189"},
         "H10301 : code site 123, numéro de carte 4567\n"
         "ind26 : code site 1969, numéro de carte 471"},
        {"the last bit flipped",
         {"26", "0", "0", "192", "235", "136", "189"},
         "Aucun format connu de 26 bits n'a des contrôles corrects pour cette trame"},
        {"bit 8 flipped, inside the site code",
         {"26", "0", "0", "128", "235", "136", "188"},
         "Aucun format connu de 26 bits n'a des contrôles corrects pour cette trame"},
        {"an issue level, after the site code and the card number",
         {"32", "0", "0", "1", "27", "24", "202"},
         "Kastle : code site 12, numéro de carte 3456, niveau d'émission 5"},
        {"an OEM code, last",
         {"36", "0", "0", "128", "235", "136", "189"},
         "C15001 : code site 71, numéro de carte 23552, code OEM 492\n"
         "Sie36 : code site 126023, numéro de carte 23552"},
        {"32 bits whose formats all fail or check nothing",
         {"32", "0", "0", "128", "235", "136", "189"},
         "Aucun format connu de 32 bits n'a des contrôles corrects pour cette trame"},
        {"no frame",
         {"0", "0", "0", "128", "235", "136", "189"},
         "Aucun format connu n'a une longueur de 0 bit"},
        {"one bit",
         {"1", "0", "0", "0", "0", "0", "128"},
         "Aucun format connu n'a une longueur de 1 bit"},
        {"a length no format has",
         {"60", "0", "0", "128", "235", "136", "189"},
         "Aucun format connu n'a une longueur de 60 bits"},
        {"a known length beyond the 48 bits of bytes 2 to 7",
         {"56", "0", "0", "128", "235", "136", "189"},
         "Une trame de 56 bits ne tient pas dans les octets 2 à 7 (48 bits au plus)"},
        {"a length above 255 closed past the range box",
         {"300", "0", "0", "128", "235", "136", "189"},
         "Aucun format connu n'a une longueur de 300 bits"},
        {"a pasted negative length",
         {"-1", "0", "0", "128", "235", "136", "189"},
         "Aucun format connu n'a une longueur de -1 bit"},
    };
    const FormatCatalogue& catalogue = FormatCatalogue::BuiltIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowFrame frame = FrameOfRead(c.read);
        EXPECT_EQ(FittingFormatsText(catalogue, frame.bits, frame.length), c.text);
    }
}

// A byte above 255 lengthens the raw bits; a 56-bit frame whose bits are all
// there is still more than bytes 2 to 7 may carry.
TEST(FittingFormatsTest, AFrameLongerThanTheSixBytesIsNotReadEvenWhenItsBitsAreThere) {
    const std::string bits(56, '1');
    EXPECT_EQ(FittingFormatsText(FormatCatalogue::BuiltIn(), bits, 56),
              "Une trame de 56 bits ne tient pas dans les octets 2 à 7 (48 bits au plus)");
}
