// A writer that writes more than it reserved stops the program at once,
// before a new column can silently write past the output block.
#include "io/OutputBuffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace twdecode {
namespace {

TEST(OutputBufferDeathTest, WritingPastAReservationStopsTheProgram) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    OutputBuffer out(devNull);
    char* room = out.Reserve(8);
    out.Commit(room + 8); // within the reservation
    EXPECT_DEATH(
        {
            char* more = out.Reserve(4);
            out.Commit(more + 5);
        },
        "dépasse de 1 octet la place réservée");
    ::close(devNull);
}

} // namespace
} // namespace twdecode
