// Deducing a site's card layout from cards whose read and printed number are
// known (--deduire): the printed forms, a layout of our own deduced back from
// cards its encoder made, the uncertainty of one pair, pairs no layout fits,
// and the format file that --formats reads back.
#include "ProgramRun.h"
#include "ReadText.h"
#include "decoding/formats/FormatCatalogue.h"
#include "decoding/formats/FormatEncoder.h"
#include "decoding/formats/FormatRowParser.h"
#include "deduction/LayoutDeduction.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace twdecode::testing {
namespace {

using decoding::CheckKind;
using decoding::FieldKind;

// A site's own layout, in no common format: the card number first, then a
// 10-bit code site, then four bits the site leaves at 0, a parity bit at
// each end.
decoding::FormatDefinition SiteLayout() {
    // Position 1 is the frame's most significant bit. The second cover, 19-35, takes the card
    // number's last three bits, the whole code site and the four unused bits, so it matches no
    // field's bounds.
    const auto parsed =
        decoding::ParseFormatRow({.nom = "SITE36",
                                  .longueur = 36,
                                  .code_site = "22-31",
                                  .numero_carte = "2-21",
                                  .controles = {"1 paire 2-18", "36 impaire 19-35"}});
    // std::get throws std::bad_variant_access if the parser returned anything but a definition, so
    // a refused row stops the test here.
    return std::get<decoding::FormatDefinition>(parsed);
}

// 613 is 1001100101 in binary: it needs all ten bits, so a field that ends at bit 31 can start no
// later than bit 22.
constexpr std::uint64_t SiteCode = 613;

// Cards of the site, as its encoder makes them; the first number reaches
// the card field's top bit, as a site's numbers from 524288 up do.
std::vector<KnownCard> SiteCards(std::size_t count) {
    // The order matters: a count takes that many numbers from the front, so a larger set of cards
    // contains the smaller ones. A count above four would read past the end.
    const std::vector<std::uint64_t> numbers = {700001, 523456, 912345, 40017};
    std::vector<KnownCard> cards;
    for (std::size_t i = 0; i < count; ++i) {
        // The values go by position in FieldKind order, code site then card number; the two empty
        // ones are fields this layout does not have.
        const decoding::CardEncoding card =
            decoding::EncodeCard(SiteLayout(), {SiteCode, numbers[i], std::nullopt, std::nullopt});
        cards.push_back({card.frame, decoding::PrintedNumber{SiteCode, numbers[i]}});
    }
    return cards;
}

class SiteLayoutDeduction : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SiteLayoutDeduction, FindsTheLayoutTheCardsWereMadeWith) {
    const std::vector<DeducedLayout> layouts = DeduceLayouts(SiteCards(GetParam()));
    ASSERT_FALSE(layouts.empty());
    const DeducedLayout& best = layouts.front();
    EXPECT_EQ(best.length, 36);
    EXPECT_EQ(std::pair(best.card.first, best.card.last), std::pair(2, 21));
    // The card field's start is settled because 700001 is at least 524288 (2 to the 19th): its top
    // bit falls on bit 2, and a field starting later would lose it.
    EXPECT_TRUE(best.card.Settled());
    ASSERT_TRUE(best.site.has_value());
    EXPECT_EQ(std::pair(best.site->first, best.site->last), std::pair(22, 31));
    ASSERT_EQ(best.checks.size(), 2U);
    // Bit 1 is 1 on each of the first three cards, whose bits 2-18 hold 9, 11 and 13 ones. It must
    // still come out as a parity bit, not as a steady bit.
    EXPECT_EQ(best.checks[0].position, 1);
    EXPECT_EQ(best.checks[0].kind, CheckKind::EvenParity);
    EXPECT_EQ(best.checks[0].cover, (decoding::PositionSpan{2, 18}));
    EXPECT_EQ(best.checks[1].position, 36);
    EXPECT_EQ(best.checks[1].kind, CheckKind::OddParity);
    EXPECT_EQ(best.checks[1].cover, (decoding::PositionSpan{19, 35}));
    // Bits that a field or a check already takes are not listed as steady, though the code site is
    // the same on these cards. That leaves bits 32 to 35.
    ASSERT_EQ(best.steady.size(), 4U);
    EXPECT_EQ(best.steady.front().position, 32);
    EXPECT_TRUE(best.unexplained.empty());
    // The best layout must be alone at the lowest penalty: a tie would make its place at the front
    // a matter of chance.
    for (std::size_t i = 1; i < layouts.size(); ++i) {
        EXPECT_GT(layouts[i].penalty, best.penalty) << "layout " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(TwoAndThreePairs, SiteLayoutDeduction, ::testing::Values(2U, 3U));

// A cover stays possible only while its parity agrees on all the pairs, so another pair can remove
// covers but not add any. The second pair must remove some; the last two may remove none, hence
// the weaker comparison.
TEST(LayoutDeduction, MorePairsLeaveFewerCoversForAParityBit) {
    const auto others = [](std::size_t pairs) {
        return DeduceLayouts(SiteCards(pairs)).front().checks.front().otherCovers;
    };
    EXPECT_GT(others(1), others(2));
    EXPECT_GE(others(2), others(4));
}

TEST(LayoutDeduction, NoLayoutWhenAPrintedNumberIsNotInItsRead) {
    std::vector<KnownCard> cards = SiteCards(3);
    // Only the third pair is spoilt, first by its card number (912346 for a read that holds
    // 912345), then by its code site alone once the card number is put back.
    cards[2].printed.cardNumber += 1;
    EXPECT_TRUE(DeduceLayouts(cards).empty());
    cards[2].printed = {SiteCode + 1, 912345};
    EXPECT_TRUE(DeduceLayouts(cards).empty());
}

// What a layout claims, checked on the cards themselves: each field reads
// the printed value, each check bit's parity holds, each steady bit holds
// its value.
void ExpectExplains(const DeducedLayout& layout, const std::vector<KnownCard>& cards) {
    // Reads the field from its first position to its last, most significant bit first: bits 1, 0,
    // 1, 1 give 1, 2, 5, then 11. It works from the frame alone, so it does not lean on the code
    // under test.
    const auto value = [](const decoding::Frame& frame, const FieldPlace& place) {
        std::uint64_t v = 0;
        for (std::int32_t p = place.first; p <= place.last; ++p) {
            v = (v << 1) | (decoding::BitAt(frame, p) ? 1U : 0U);
        }
        return v;
    };
    for (const KnownCard& card : cards) {
        EXPECT_EQ(value(card.frame, layout.card), card.printed.cardNumber);
        if (card.printed.siteCode) {
            // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper
            // only: the calling test goes on to its next layout.
            ASSERT_TRUE(layout.site.has_value());
            EXPECT_EQ(value(card.frame, *layout.site), *card.printed.siteCode);
        }
        for (const FoundCheck& check : layout.checks) {
            // The check bit counts together with its cover. On the site's first card bit 1 is 1
            // and bits 2-18 hold nine ones: ten in all, which is even parity.
            int ones = decoding::BitAt(card.frame, check.position) ? 1 : 0;
            for (std::int32_t p = check.cover.first; p <= check.cover.last; ++p) {
                ones += decoding::BitAt(card.frame, p) ? 1 : 0;
            }
            EXPECT_EQ(ones % 2 == 1, check.kind == CheckKind::OddParity) << check.position;
        }
        for (const SteadyBit& bit : layout.steady) {
            EXPECT_EQ(decoding::BitAt(card.frame, bit.position), bit.one) << bit.position;
        }
    }
}

TEST(LayoutDeduction, EveryLayoutFoundExplainsRandomCardsOfRandomLayouts) {
    // A fixed seed gives the same rounds on each run, so the round number in the trace is enough
    // to find a failure again.
    std::mt19937_64 random(21);
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 2 to 64. The card field is 1 to length bits wide, and its start is
        // drawn from the places where it still fits, so it cannot run past the end.
        const auto length = static_cast<std::int32_t>(2 + random() % 63);
        const auto cardWidth = static_cast<std::int32_t>(1 + random() % length);
        const auto cardFirst = static_cast<std::int32_t>(1 + random() % (length - cardWidth + 1));
        // A code site needs at least one bit outside the card number. That is tested first, so no
        // random number is drawn when the card field fills the frame.
        const bool withSite = cardWidth < length && random() % 2 == 0;
        std::vector<KnownCard> cards;
        for (std::size_t i = 1 + random() % 3; i > 0; --i) {
            decoding::Frame frame{length, random() & decoding::LowBits(length)};
            KnownCard card{frame, {}};
            // Shifts out the bits after the field, then masks off those before it. With 26 bits
            // and a 16-bit field from bit 10, the last position is 25 and the shift is 1.
            card.printed.cardNumber = (frame.bits >> (length - (cardFirst + cardWidth - 1))) &
                                      decoding::LowBits(cardWidth);
            if (withSite) {
                // The bit before the card number, or after it: a one-bit site code.
                const std::int32_t at = cardFirst > 1 ? cardFirst - 1 : cardFirst + cardWidth;
                card.printed.siteCode = decoding::BitAt(frame, at) ? 1 : 0;
            }
            cards.push_back(card);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<DeducedLayout> layouts = DeduceLayouts(cards);
        // The printed values were cut out of the frames themselves, so at least the layout that
        // cut them fits, and an empty result is an error.
        ASSERT_FALSE(layouts.empty());
        for (const DeducedLayout& layout : layouts) {
            ExpectExplains(layout, cards);
        }
    }
}

// A frame of `length` bits built bit by bit, position 1 first.
struct BuiltFrame {
    decoding::Frame frame;

    void Put(std::int32_t position, bool one) {
        const std::uint64_t bit = std::uint64_t{1} << (frame.length - position);
        frame.bits = one ? frame.bits | bit : frame.bits & ~bit;
    }
    void PutValue(std::int32_t first, std::int32_t last, std::uint64_t value) {
        for (std::int32_t p = last; p >= first; --p, value >>= 1) {
            Put(p, (value & 1U) != 0);
        }
    }
    // Sets the bit at `position` so that it and the bits of `cover` hold an
    // even number of ones, or an odd one.
    void PutParity(std::int32_t position, decoding::PositionSpan cover, bool odd) {
        int ones = 0;
        for (std::int32_t p = cover.first; p <= cover.last; ++p) {
            ones += decoding::BitAt(frame, p) ? 1 : 0;
        }
        Put(position, (ones % 2 == 1) != odd);
    }
};

// Bit 1 even over 2 to 26, then the card number up to the last bit: a cover
// may reach the frame's end when no check bit stands there.
TEST(LayoutDeduction, ACoverReachesTheFramesLastBit) {
    std::vector<KnownCard> cards;
    for (const std::uint64_t site : {123U, 45U, 200U, 7U}) {
        for (const std::uint64_t number : {4567U, 60001U}) {
            BuiltFrame built{{26, 0}};
            built.PutValue(2, 9, site);
            built.PutValue(10, 26, number + site);
            built.PutParity(1, {2, 26}, false);
            cards.push_back({built.frame, decoding::PrintedNumber{site, number + site}});
        }
    }
    const std::vector<DeducedLayout> layouts = DeduceLayouts(cards);
    ASSERT_FALSE(layouts.empty());
    const DeducedLayout& best = layouts.front();
    EXPECT_EQ(std::pair(best.card.first, best.card.last), std::pair(10, 26));
    ASSERT_EQ(best.checks.size(), 1U);
    EXPECT_EQ(best.checks[0].position, 1);
    EXPECT_EQ(best.checks[0].kind, CheckKind::EvenParity);
    EXPECT_EQ(best.checks[0].cover, (decoding::PositionSpan{2, 26}));
    EXPECT_TRUE(best.unexplained.empty());
}

// Two sites' cards alike but for bit 10, between the code site and the card
// number: a parity bit over 11 to 18 on the first, a bit that is 1 on every
// card on the second. A check bit inside the frame is the less likely: a
// parity fits a few cards by chance, where a bit that never changes is seen.
TEST(LayoutDeduction, AnInnerCheckBitCountsMoreThanASteadyBit) {
    const auto cardsOf = [](bool innerCheck) {
        std::vector<KnownCard> cards;
        for (const std::uint64_t site : {123U, 45U, 200U}) {
            for (const std::uint64_t number : {4567U, 100000U, 300001U}) {
                BuiltFrame built{{30, 0}};
                built.PutValue(2, 9, site);
                built.PutValue(11, 29, number + site);
                if (innerCheck) {
                    built.PutParity(10, {11, 18}, false);
                } else {
                    built.Put(10, true);
                }
                built.PutParity(1, {2, 9}, false);
                built.PutParity(30, {16, 29}, true);
                cards.push_back({built.frame, decoding::PrintedNumber{site, number + site}});
            }
        }
        const std::vector<DeducedLayout> layouts = DeduceLayouts(cards);
        EXPECT_FALSE(layouts.empty());
        return layouts.empty() ? DeducedLayout{} : layouts.front();
    };
    const DeducedLayout inner = cardsOf(true);
    const DeducedLayout steady = cardsOf(false);
    for (const DeducedLayout* layout : {&inner, &steady}) {
        EXPECT_EQ(std::pair(layout->card.first, layout->card.last), std::pair(11, 29));
        ASSERT_TRUE(layout->site.has_value());
        EXPECT_EQ(std::pair(layout->site->first, layout->site->last), std::pair(2, 9));
        EXPECT_TRUE(layout->unexplained.empty());
    }
    ASSERT_EQ(inner.checks.size(), 3U);
    EXPECT_EQ(inner.checks[1].position, 10);
    EXPECT_TRUE(inner.steady.empty());
    ASSERT_EQ(steady.steady.size(), 1U);
    EXPECT_EQ(steady.steady[0].position, 10);
    EXPECT_EQ(steady.checks.size(), 2U);
    EXPECT_GT(inner.penalty, steady.penalty);
}

// The value has only its top bit set, so no narrower field can hold it and one layout is left. A
// width of 64 is also the edge where shifting a 64-bit value by the width is undefined in C++.
TEST(LayoutDeduction, AValueOfSixtyFourBitsFillsTheFrame) {
    const std::uint64_t value = std::uint64_t{1} << 63;
    const std::vector<KnownCard> cards = {{{64, value}, {std::nullopt, value}}};
    const std::vector<DeducedLayout> layouts = DeduceLayouts(cards);
    ASSERT_EQ(layouts.size(), 1U);
    EXPECT_EQ(std::pair(layouts[0].card.first, layouts[0].card.last), std::pair(1, 64));
}

// Each pair is counted as halving the choices, rounded up: 5 leaves 3, then 2, then 1, so three
// pairs. A single choice needs none.
TEST(LayoutDeduction, CardsToDecideHalvesTheChoicesWithEachPair) {
    EXPECT_EQ(CardsToDecide(1), 0);
    EXPECT_EQ(CardsToDecide(2), 1);
    EXPECT_EQ(CardsToDecide(4), 2);
    EXPECT_EQ(CardsToDecide(5), 3);
}

std::string Hex(const decoding::Frame& frame) {
    return ReadText(frame, ReadForm::Hex);
}

// Each card must have a printed code site, as it is dereferenced unchecked. The first card's pair
// ends in =613/700001.
std::vector<std::string> PairArguments(const std::vector<KnownCard>& cards) {
    std::vector<std::string> arguments{"--deduire"};
    for (const KnownCard& card : cards) {
        arguments.push_back(Hex(card.frame) + "=" + std::to_string(*card.printed.siteCode) + "/" +
                            std::to_string(card.printed.cardNumber));
    }
    return arguments;
}

TEST(DeduceProgram, WritesAFormatFileThatDecodesTheCardsToTheirPrintedNumbers) {
    const std::vector<KnownCard> cards = SiteCards(3);
    std::vector<std::string> arguments = PairArguments(cards);
    arguments.insert(arguments.end(), {"--format", "toml"});
    const ProgramResult deduced = RunTwdecode(arguments);
    ASSERT_EQ(deduced.status, 0) << deduced.err;
    EXPECT_NE(deduced.out.find("code_site = \"22-31\""), std::string::npos) << deduced.out;

    const std::string file = TemporaryFile("deduit.toml", deduced.out);
    // The format is asked for by the name the deduced file gives it, which ends in the frame
    // length.
    std::vector<std::string> reads{"--formats",      file,      "--format", "tsv",
                                   "--format-carte", "DEDUIT36"};
    for (const KnownCard& card : SiteCards(4)) {
        reads.push_back(Hex(card.frame));
    }
    const ProgramResult decoded = RunTwdecode(reads);
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const std::vector<std::string> lines = OutputLines(decoded.out);
    ASSERT_EQ(lines.size(), 5U);
    const std::vector<std::string> header = TsvCells(lines[0]);
    // A column that is missing gives the header's size, and at() then throws on the row instead of
    // comparing the wrong cell.
    const auto column = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    // The fourth card was not among the pairs: the format holds for it too.
    const std::vector<KnownCard> siteCards = SiteCards(4);
    // Row 0 is the header, so card i is on line i + 1. The fourth card, 40017, is the first with
    // bit 1 at 0 (six ones in bits 2-18): a file that took that bit for a constant would not
    // describe it.
    for (std::size_t i = 0; i < siteCards.size(); ++i) {
        const std::vector<std::string> cells = TsvCells(lines[i + 1]);
        const KnownCard& card = siteCards[i];
        EXPECT_EQ(cells.at(column("format_code_site")), std::to_string(SiteCode));
        EXPECT_EQ(cells.at(column("format_numero_carte")), std::to_string(card.printed.cardNumber));
        EXPECT_EQ(cells.at(column("format_groupe")), "corrects");
    }
}

// Four HID cards published with their printed numbers, of one code site
// (iceman1001/proxmark3 pull request #285): their 2-bit code at 34-35 is 00
// on every card, which these pairs cannot tell from a fixed field.
TEST(DeduceProgram, NamesTheBitsNoPairChanged) {
    const ProgramResult result =
        RunTwdecode({"--deduire", "36:D8082DD01=45072/23456", "36:D8082DE08=45072/23489",
                     "36:D8082DF39=45072/23527", "36:D80830820=45072/24836"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Wiegand36 donne déjà ces numéros"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  Code site            2-17 (16 bits)\n"), std::string::npos);
    EXPECT_NE(result.out.find("les bits 34 et 35 valent 00 sur chaque carte : ces paires ne "
                              "disent pas leur rôle (bit fixe, parité ou champ de même valeur "
                              "partout) ; une carte où ils diffèrent le dirait"),
              std::string::npos)
        << result.out;
}

// H10306 cards of code site 60 given with their card numbers only: the card
// number keeps its 16 bits rather than taking the code site's leading zeros,
// and the code site is named whole.
TEST(DeduceProgram, FindsASixteenBitCodeSiteTheCardNumberLeavesWhole) {
    const ProgramResult result =
        RunTwdecode({"--deduire", "34:000789ABC=19806", "34:0007809A4=1234", "34:000793880=40000",
                     "34:000780613=777"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("  Numéro de carte      18-33 (16 bits)\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("les bits 2 à 17 valent 0000000000111100 sur chaque carte : c'est "
                              "peut-être le code site (60)"),
              std::string::npos)
        << result.out;
}

// The read is 1, 01111011 (123), 0001000111010111 (4567), 0. The card number's three leading zeros
// could lie outside its field, so its start may be anywhere from bit 10 to bit 13. Only a number
// of 32768 or more, the top bit of 16, would settle it at bit 10.
TEST(DeduceProgram, OnePairSaysWhatStaysUncertain) {
    const ProgramResult result = RunTwdecode({"--deduire", "26:2F623AE=123/4567"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string& out = result.out;
    EXPECT_TRUE(out.starts_with("1 paire, trame de 26 bits : 1 mise en page donne les numéros "
                                "imprimés\n"))
        << out;
    EXPECT_NE(out.find("  Code site            2-9 (8 bits)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  Numéro de carte      10-25 (16 bits)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  Incertain            une seule paire fixe où finit chaque champ, pas "
                       "toujours où il commence, et toute parité s'y accorde\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("le numéro de carte commence entre le bit 10 et le bit 13 (retenu : 10, "
                       "16 bits) : les bits 10 à 12 valent 0 sur chaque carte, aucun numéro lu "
                       "n'en dépend ; une paire de plus dont le numéro de carte atteint 32768 le "
                       "fixerait au bit 10\n"),
              std::string::npos)
        << out;
}

TEST(DeduceProgram, NamesTheKnownFormatsThatAlreadyGiveThePrintedNumbers) {
    const std::string site = TemporaryFile("site.toml", "[[format]]\n"
                                                        "nom = \"HALL26\"\n"
                                                        "longueur = 26\n"
                                                        "code_site = \"2-9\"\n"
                                                        "numero_carte = \"10-25\"\n"
                                                        "controles = [\"1 paire 2-13\", "
                                                        "\"26 impaire 14-25\"]\n");
    const ProgramResult result =
        RunTwdecode({"--deduire", "--formats", site, "26:2F623AE=123/4567", "26:2F623B0=123/4568"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(OutputLines(result.out).at(1),
              "HALL26 et H10301 donnent déjà ces numéros : --format-carte HALL26");
    const ProgramResult other = RunTwdecode({"--deduire", "26:2F623AE=1969/471"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(OutputLines(other.out).at(1), "ind26 donne déjà ces numéros : --format-carte ind26");
    // The format file says it too, as its last comment before the format.
    const ProgramResult toml =
        RunTwdecode({"--deduire", "--format", "toml", "26:2F623AE=1969/471"});
    ASSERT_EQ(toml.status, 0) << toml.err;
    EXPECT_NE(
        toml.out.find("\n# ind26 donne déjà ces numéros : --format-carte ind26\n[[format]]\n"),
        std::string::npos)
        << toml.out;
}

// With no code site printed, bits 2-9 belong to no known field; 01111011 is 64 + 32 + 16 + 8 + 2 +
// 1 = 123. The leading zero of 04568 does not change the number.
TEST(DeduceProgram, WithoutAPrintedCodeSiteOffersTheBitsEveryCardHoldsAlike) {
    const ProgramResult result = RunTwdecode({"--deduire", "26:2F623AE=4567", "26:2F623B0=04568"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("  Bits constants       2-9 = 01111011\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("les bits 2 à 9 valent 01111011 sur chaque carte : c'est peut-être "
                              "le code site (123) ; une paire avec le code site imprimé (comme "
                              "123/4567) le situerait\n"),
              std::string::npos)
        << result.out;
}

// The pair named is the first one that leaves no layout for the pairs so far. The third read holds
// 30211, not 30212; 65535 would need sixteen ones in a row. Mixed lengths are blamed on --deduire,
// since no single pair is at fault.
TEST(DeduceProgram, NamesThePairThatContradictsTheOthers) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--deduire", "26:2F623AE=123/4567", "26:2F623B0=123/4568", "26:2F6EC07=123/30212"},
         "twdecode : argument:3: aucune mise en page ne donne les numéros imprimés de cette "
         "paire et des 2 précédentes\n"},
        {{"--deduire", "26:2F623AE=123/4567", "26:2F623B0=124/4568"},
         "twdecode : argument:2: aucune mise en page ne donne les numéros imprimés de cette "
         "paire et de la précédente\n"},
        {{"--deduire", "26:2F623AE=123/65535"},
         "twdecode : argument:1: aucune mise en page de la lecture ne donne le numéro imprimé : "
         "ses bits ne le contiennent pas\n"},
        {{"--deduire", "26:2F623AE=123/4567", "34:0=1"},
         "twdecode : --deduire : les lectures n'ont pas toutes la même longueur (26 bits, 34 "
         "bits) : les paires viennent de cartes d'un même site, lues par le même lecteur\n"},
        {{"--deduire", "26:2F623AE"},
         "twdecode : argument:1: « 26:2F623AE » : attendu LECTURE=IMPRIMÉ, la lecture puis le "
         "numéro imprimé sur la carte, comme 26:2F623AE=123/4567\n"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = RunTwdecode(c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments.back();
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.error);
    }
}

// The dotted form is the length, then the frame's bytes, last byte first: 2F623AE padded with six
// zero bits is BD88EB80, or 189, 136, 235, 128. Comments and the blank line count for no pair, and
// a space may stand for the slash.
TEST(DeduceProgram, ReadsPairsFromAFileWithAnyReadForm) {
    const std::string file =
        TemporaryFile("paires.txt", "# cartes du hall\n"
                                    "26.0.0.128.235.136.189 = 123/4567   # badge 1\n"
                                    "\n"
                                    "0b10111101101110110000000111=123 30211\n");
    const ProgramResult result = RunTwdecode({"--deduire", "-f", file});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("2 paires, trames de 26 bits")) << result.out;
}

// --deduire reads its files as decoding does: what decoding refuses, it
// refuses in the same words, and the run fails.
TEST(DeduceProgram, RefusesTheFilesAndLinesDecodingRefusesInTheSameWords) {
    const std::string folder = TemporaryFile("paires-dossier/paires.txt", "");
    const struct {
        std::string_view what;
        std::string path;
    } cases[] = {
        {"UTF-16", TemporaryFile("utf16.txt", std::string("\xFF\xFE"
                                                          "2\0"
                                                          "6\0",
                                                          6))},
        {"too long", TemporaryFile("longue.txt", std::string(5000, '1') + "\n")},
        {"folder", folder.substr(0, folder.rfind('/'))},
        {"missing", "/nonexistent/paires.txt"},
    };
    for (const auto& c : cases) {
        const ProgramResult decoding = RunTwdecode({"-f", c.path});
        const ProgramResult deducing = RunTwdecode({"--deduire", "-f", c.path});
        EXPECT_NE(decoding.err, "") << c.what;
        EXPECT_EQ(deducing.err, decoding.err) << c.what;
        EXPECT_EQ(deducing.status, 1) << c.what;
        EXPECT_EQ(deducing.out, "") << c.what;
    }
}

// A wrong mix of options ends with status 2 and the help hint, unlike a pair that cannot be used,
// which ends with status 1.
TEST(DeduceProgram, TomlGoesWithDeduceOnlyAndDeduceWritesTextOrToml) {
    const std::string tryHelp = "\nEssayez « twdecode --help ».\n";
    const ProgramResult toml = RunTwdecode({"--format", "toml", "26:2F623AE"});
    EXPECT_EQ(toml.status, 2);
    EXPECT_EQ(toml.err, "twdecode : --format toml va avec --deduire" + tryHelp);
    const ProgramResult json = RunTwdecode({"--deduire", "--format", "json", "26:2F623AE=1"});
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(json.err, "twdecode : --deduire écrit en texte ou en toml" + tryHelp);
}

} // namespace
} // namespace twdecode::testing
