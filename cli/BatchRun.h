#pragma once

#include "LineReader.h"
#include "Options.h"
#include "ReadParser.h"
#include "ReportWriter.h"

#include <string>

namespace twdecode {

// Decodes reads one by one from arguments, files and standard input,
// writing every good read and naming every bad one on standard error. A bad
// read never stops the run.
class BatchRun {
public:
    BatchRun(const Options& options, ReportWriter& writer, OutputBuffer& out, int errorFd);

    // Every input of the options, or standard input when there is none.
    void All();

    void Line(std::string_view source, std::uint64_t lineNumber, std::string_view line);
    void Descriptor(std::string_view source, int fd);
    void File(std::string_view path);

    // 0 when every read decoded, 1 otherwise (a read, a file or the output
    // failed).
    int ExitStatus() const;

private:
    void Fault(std::string_view source, std::uint64_t lineNumber, std::string_view message);

    const Options& options_;
    ReportWriter& writer_;
    OutputBuffer& out_;
    int errorFd_;
    bool outIsTerminal_;
    Job mode_;
    bool failed_ = false;
    CardRead read_;
    std::string fault_;
};

} // namespace twdecode
