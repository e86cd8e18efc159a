// Memory on the hot path: a whole batch run over a file costs the same
// allocations for a thousand reads as for twenty thousand, so no read
// allocates. The counting operator new is AllocationCount.cpp's.
#include "AllocationCount.h"
#include "ProgramRun.h"
#include "ReadText.h"
#include "jobs/BatchRun.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace twdecode {
namespace {

std::string MixedReads(std::size_t count) {
    std::mt19937_64 random(count);
    std::string reads;
    for (std::size_t i = 0; i < count; ++i) {
        const auto length = static_cast<std::int32_t>(1 + random() % 48);
        const decoding::Frame frame{length, random() & decoding::LowBits(length)};
        reads += ReadText(frame, static_cast<ReadForm>(i % 3)) + "\n";
    }
    return reads;
}

// Log lines with a read in the middle, in every form a log holds.
std::string LogLines(std::size_t count) {
    std::mt19937_64 random(count);
    std::string lines;
    for (std::size_t i = 0; i < count; ++i) {
        const decoding::Frame frame{26, random() & decoding::LowBits(26)};
        const auto form = static_cast<ReadForm>(i % 5);
        lines += std::string("2026-12-01 08:14:02 porte 3 lecture ") +
                 (form == ReadForm::ReaderHex || form == ReadForm::BareHex ? "0x" : "") +
                 ReadText(frame, form) + " refusée\n";
    }
    return lines;
}

// Log lines with a word in the shape of a read that does not parse: a byte
// over 255, a letter that is no hex digit, more than 64 bits, hex wider than
// 64 bits after a word that names a read. Such a word is skipped.
std::string NoisyLogLines(std::size_t count) {
    static const std::string Noise[] = {
        "26.0.0.300.235.136.189",
        "26:2F6G3AE",
        "0b" + std::string(70, '1'),
        "carte 0x1FFFFFFFFFFFFFFFFFFFF",
    };
    std::string lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines +=
            "2026-12-01 08:14:02 porte 3 lecture " + Noise[i % std::size(Noise)] + " refusée\n";
    }
    return lines;
}

enum class Lines { Reads, Log, NoisyLog };

std::size_t AllocationsOfARun(OutputFormat format, std::size_t reads, Lines kind = Lines::Reads) {
    const bool search = kind != Lines::Reads;
    const std::string path = testing::TemporaryFile((kind == Lines::Reads ? "reads"
                                                     : kind == Lines::Log ? "log"
                                                                          : "noisy") +
                                                        std::to_string(reads),
                                                    kind == Lines::Reads ? MixedReads(reads)
                                                    : kind == Lines::Log ? LogLines(reads)
                                                                         : NoisyLogLines(reads));
    Options options;
    options.format = format;
    options.searchLines = search;
    const int devNull = ::open("/dev/null", O_WRONLY);
    OutputBuffer out(devNull);
    const auto writer = MakeWriter(format, Job::Wiegand, out, false);
    ErrorSink errors(STDERR_FILENO);
    JobIo io{out, errors};
    BatchRun run(options, decoding::FormatCatalogue::BuiltIn(), *writer, io);
    const std::size_t before = testing_support::AllocationsSoFar();
    run.File(path);
    out.Flush();
    const std::size_t used = testing_support::AllocationsSoFar() - before;
    ::close(devNull);
    EXPECT_EQ(run.ExitStatus(), 0);
    return used;
}

TEST(Allocations, NoReadAllocatesWhateverTheOutputFormat) {
    for (const OutputFormat format : {OutputFormat::Tsv, OutputFormat::Json, OutputFormat::Text}) {
        const std::size_t few = AllocationsOfARun(format, 1000);
        const std::size_t many = AllocationsOfARun(format, 20000);
        EXPECT_EQ(few, many);
        // The file name and the input block; nothing else.
        EXPECT_LE(many, 3U);
        std::printf("allocations for a file of 20000 reads: %zu\n", many);
    }
}

TEST(Allocations, NoLogLineAllocatesWhenSearchedForItsRead) {
    for (const OutputFormat format : {OutputFormat::Tsv, OutputFormat::Json, OutputFormat::Text}) {
        EXPECT_EQ(AllocationsOfARun(format, 1000, Lines::Log),
                  AllocationsOfARun(format, 20000, Lines::Log));
    }
}

TEST(Allocations, NoWordThatFailsToParseAllocatesWhenALogIsSearched) {
    EXPECT_EQ(AllocationsOfARun(OutputFormat::Tsv, 1000, Lines::NoisyLog),
              AllocationsOfARun(OutputFormat::Tsv, 20000, Lines::NoisyLog));
}

} // namespace
} // namespace twdecode
