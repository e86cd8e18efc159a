#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace twdecode {

class OutputBuffer;

// A line of standard error as twdecode writes it: "twdecode : MESSAGE\n".
// The one place that builds it.
std::string ErrorLine(std::string_view message);

// Where every job says what went wrong, one line each, and counts the
// faults it said: the job's exit status follows from them.
class ErrorSink {
public:
    // `shownFirst`, when given, is flushed before each fault: on a terminal
    // the answers before a fault appear before it.
    explicit ErrorSink(int fd, OutputBuffer* shownFirst = nullptr);

    // "twdecode : MESSAGE".
    void Fault(std::string_view message);
    // "twdecode : SOURCE:LINE: MESSAGE" for a line of an input (a file, "-"
    // or "argument"); without ":LINE" for line 0, a fault of the whole input.
    // The source is escaped, since a file name may be any bytes.
    void Fault(std::string_view source, std::uint64_t line, std::string_view message);
    // A mistake in the command line: the fault, then how to get the help.
    void UsageFault(std::string_view message);
    // "twdecode : MESSAGE" that is no fault: a count at the end of a run.
    void Tell(std::string_view message);
    // "twdecode : SOURCE:LINE: MESSAGE" that is no fault: what a capture's
    // wire says, when the output is a table that has no room for it.
    void Tell(std::string_view source, std::uint64_t line, std::string_view message);
    // Text for a person at a terminal, as it is: the invitation to type.
    void Prompt(std::string_view text);

    std::size_t Faults() const { return faults_; }

private:
    void Write(std::string_view text) const;
    void Said();
    void WriteAbout(std::string_view source, std::uint64_t line, std::string_view message);

    int fd_;
    OutputBuffer* shownFirst_;
    std::size_t faults_ = 0;
    std::string line_;
};

} // namespace twdecode
