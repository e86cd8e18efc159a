// Lines handed out by the line reader, numbered as a text editor numbers
// them, whatever their length.
#include "input/LineReader.h"

#include "ProgramRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace twdecode {
namespace {

struct Seen {
    LineReader::Status status;
    std::string line;
};

std::vector<Seen> ReadAll(const std::string& content) {
    const std::string path = testing::TemporaryFile("lignes.txt", content);
    const int fd = ::open(path.c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    LineReader reader(fd);
    std::vector<Seen> seen;
    std::string_view line;
    for (LineReader::Status status; (status = reader.Next(line)) != LineReader::Status::End;) {
        seen.push_back({status, status == LineReader::Status::Line ? std::string(line) : ""});
        if (status == LineReader::Status::Failed) {
            break;
        }
    }
    ::close(fd);
    return seen;
}

// Lines longer than the reader keeps, against short ones around them: each
// line comes out once, in its place.
TEST(LineReader, EveryLongLineCountsOnce) {
    const std::string longer(3 * LineReader::LongestLine, 'x');
    // Longer than a block of the reader, too.
    const std::string huge(3 << 20, ' ');
    const std::vector<Seen> seen = ReadAll("26:2F623AE\n#" + longer + "\n" + longer + "\n" + huge +
                                           "\n  \t" + huge + "x#\n0b1011\n");
    ASSERT_EQ(seen.size(), 6U);
    EXPECT_EQ(seen[0].line, "26:2F623AE");
    EXPECT_EQ(seen[1].status, LineReader::Status::Line); // the comment, as "#"
    EXPECT_EQ(seen[1].line, "#");
    EXPECT_EQ(seen[2].status, LineReader::Status::TooLong);
    EXPECT_EQ(seen[3].status, LineReader::Status::Line); // the blank line, empty
    EXPECT_EQ(seen[3].line, "");
    EXPECT_EQ(seen[4].status, LineReader::Status::TooLong);
    EXPECT_EQ(seen[5].line, "0b1011");
}

} // namespace
} // namespace twdecode
