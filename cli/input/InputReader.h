#pragma once

#include "io/JobIo.h"
#include "options/Options.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace twdecode {

// What a job does with the lines of its inputs.
class LineSink {
public:
    // One line, without its line feed; `number` is the line's in its file,
    // or the argument's number for a read given as an argument.
    virtual void Line(std::string_view source, std::uint64_t number, std::string_view line) = 0;
    // A file or standard input is about to start, or has been read to its
    // end: the lines on either side belong to different inputs.
    virtual void Boundary() {}
    // A file opened for reading, before any of its lines: true when the
    // sink read it whole itself (a capture, which has no lines), false to
    // have it read line by line.
    virtual bool TakesFile(std::string_view /*path*/, int /*fd*/) { return false; }

protected:
    ~LineSink() = default;
};

// A text in UTF-16 starts with its byte order mark, in either byte order.
bool StartsAsUtf16(std::string_view text);

// Hands every line of a job's inputs to its sink, and refuses, on the
// job's error sink, what cannot be read: a file that cannot be opened or
// read (a folder included), a file in UTF-16, a line longer than
// LineReader::LongestLine. A byte order mark is skipped. Reading stops when
// the output cannot be written any more.
class InputReader {
public:
    InputReader(JobIo& io, LineSink& sink) : io_(io), sink_(sink) {}

    // The inputs in the order of the command line, or standard input when
    // there are none, after inviting a person at a terminal to type
    // `invitation` ("une lecture par ligne, par exemple 26:2F623AE").
    void All(std::span<const CommandInput> inputs, std::string_view invitation);
    void Descriptor(std::string_view source, int fd);
    void File(std::string_view path);

private:
    JobIo& io_;
    LineSink& sink_;
};

} // namespace twdecode
