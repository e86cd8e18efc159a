#pragma once

#include "LineReader.h"
#include "Options.h"
#include "ReadParser.h"
#include "ReportWriter.h"

#include <string>

namespace twdecode {

// Decodes reads one by one from arguments, files and standard input,
// writing every good read and naming every bad one on standard error. A bad
// read never stops the run; output that cannot be written does, at once.
class BatchRun {
public:
    BatchRun(const Options& options, ReportWriter& writer, OutputBuffer& out, int errorFd);

    // Every input of the options, or standard input when there is none; then,
    // under --chercher, how many lines held no read.
    void All();

    void Line(std::string_view source, std::uint64_t lineNumber, std::string_view line);
    void Descriptor(std::string_view source, int fd);
    void File(std::string_view path);

    // 0 when every read decoded, 1 otherwise (a read, a file or the output
    // failed).
    int ExitStatus() const;

    // Log lines without a read so far (--chercher).
    std::uint64_t LinesWithoutRead() const { return linesWithoutRead_; }

private:
    void Fault(std::string_view source, std::uint64_t lineNumber, std::string_view message);
    void Say(std::string_view text) const;
    void WriteWiegand(const ReadOrigin& origin, const decoding::Frame& frame);
    bool SplitFor(std::int32_t length, std::optional<decoding::Split>& split);

    const Options& options_;
    ReportWriter& writer_;
    OutputBuffer& out_;
    int errorFd_;
    bool outIsTerminal_;
    ReadSettings settings_;
    bool failed_ = false;
    std::uint64_t linesWithoutRead_ = 0;
    CardRead read_;
    std::string fault_;
};

} // namespace twdecode
