#pragma once

#include "decoding/formats/FormatEncoder.h"
#include "io/OutputBuffer.h"
#include "options/Job.h"
#include "options/OutputFormat.h"
#include "output/WireFacts.h"
#include "run/PinGathering.h"
#include "run/ReadReport.h"
#include "text/Utf8Text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace twdecode {

// Where a read came from: a file name, "-" for standard input, or
// "argument"; the line number (or argument number); the read as written,
// blanks around it removed; and what surrounds it on its line (the rest of a
// log line under --chercher, or a comment after the read).
struct ReadOrigin {
    ReadOrigin() = default;
    ReadOrigin(std::string_view source, std::uint64_t line, std::string_view input,
               std::string_view contextBefore = {}, std::string_view contextAfter = {})
        : source(source), line(line), input(input), contextBefore(contextBefore),
          contextAfter(contextAfter) {}

    std::string_view source;
    std::uint64_t line = 0;
    std::string_view input;
    std::string_view contextBefore;
    std::string_view contextAfter;
    const WireFacts* wire = nullptr; // a frame read from a capture: what the wire said

    bool HasContext() const { return !contextBefore.empty() || !contextAfter.empty(); }
};

// What stands for the read between the two parts of its context.
inline constexpr std::string_view ContextGap = " … ";

// A card made by the encoder: the format's name (or the length, for the
// standard parity), what the frame carries in each field (defaults and fixed
// values included; none where the format lacks the field), the frame. The
// standard parity's first field is the window's code système, a format's is
// its code site.
struct EncodedCard {
    std::string_view format;
    bool standardParity = false;
    decoding::FieldValues fields{};
    decoding::Frame frame;
    // A keypad's frame: the key, or the PIN and how it is coded.
    std::optional<char> key{};
    std::string_view pin{};
    std::string_view pinCoding{}; // "binaire" or "BCD"
};

class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    virtual void Wiegand(const ReadOrigin& origin, const WiegandReport& report) = 0;
    virtual void Magnetic(const ReadOrigin& origin, const MagneticReport& report) = 0;
    virtual void Encoded(const EncodedCard& card) = 0;
    // A PIN gathered from the key presses of the reads before it.
    virtual void Pin(const GatheredPin& pin) = 0;
    // A magnetic track 2 read off a clock-and-data frame or typed as bits;
    // the text is written by the job itself.
    virtual void Track(const ReadOrigin& /*origin*/, const TrackFacts& /*track*/) {}
};

// The writer for a format; tables start with their header line for the job.
// Colour is used by the text writer only; a line per candidate format
// (--tous-formats) by the TSV writer only; `printed` (--imprime) adds the
// printed number's columns to a table, `wire` (a capture read) the wire's.
std::unique_ptr<ReportWriter> MakeWriter(OutputFormat format, Job job, OutputBuffer& out,
                                         bool colour, bool allFormats = false, bool printed = false,
                                         bool wire = false);

// The wrong bits of a parity verdict as runs of one position, to be put in
// the words of bit ranges.
class WrongBitRuns {
public:
    explicit WrongBitRuns(const decoding::ParityVerdict& verdict);
    operator std::span<const decoding::PositionSpan>() const { return {runs_.data(), count_}; }

private:
    std::array<decoding::PositionSpan, 2> runs_{};
    std::size_t count_ = 0;
};

// The parity verdict as words: "correcte", or "incorrecte : bit 26",
// "incorrecte : bits 1 et 26".
void PutVerdict(OutputBuffer& out, const decoding::ParityVerdict& verdict);

// A key frame's check as a table's word: "correct", "incorrect", or
// "sans_controle" for 4 bits.
std::string_view KeyCheckName(const decoding::KeyReading& key);

// The positions of a key frame's wrong complement bits, separated by commas,
// into room for 7 characters; returns the end of what it wrote.
char* WrongComplement(char* out, const decoding::KeyReading& key);

// Milliseconds as seconds, in French: "5", "2,5".
void PutSeconds(OutputBuffer& out, std::int64_t milliseconds);

// How a gathered PIN ended, in words for the text and as a table's word.
std::string_view PinEndWords(PinEnd end);
std::string_view PinEndName(PinEnd end);

} // namespace twdecode
