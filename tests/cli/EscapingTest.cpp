// Which texts a TSV cell takes as they are: the word-at-a-time scan must see
// a byte to escape wherever it stands, the last bytes of a text included.
#include "output/Escaping.h"

#include <gtest/gtest.h>
#include <string>

namespace twdecode {
namespace {

TEST(Escaping, ATextIsPlainTsvUnlessOneOfItsBytesNeedsEscaping) {
    for (std::size_t size = 1; size <= 20; ++size) {
        const std::string plain(size, 'a');
        EXPECT_TRUE(IsPlainTsv(plain)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            for (const char unplain : {'\\', '\t', '\n', '\x1F', '\x80', '\xC3'}) {
                std::string text = plain;
                text[at] = unplain;
                EXPECT_FALSE(IsPlainTsv(text)) << size << " at " << at << " " << int(unplain);
            }
        }
    }
    EXPECT_TRUE(IsPlainTsv(""));
    EXPECT_TRUE(IsPlainTsv(" ~!09AZaz\x7F"));
}

} // namespace
} // namespace twdecode
