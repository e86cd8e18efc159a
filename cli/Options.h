#pragma once

#include "ReportWriter.h"
#include "decoding/Frame.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace twdecode {

// One place reads come from, in the order of the command line: a read written
// as an argument, or a file of reads ("-" is standard input).
struct InputSpec {
    enum class Kind { Read, File };
    Kind kind = Kind::Read;
    std::string_view text;
    std::uint64_t argumentNumber = 0; // for reads: 1 for the first read argument
};

struct Options {
    bool help = false;
    bool version = false;
    bool magnetic = false;
    OutputFormat format = OutputFormat::Text;
    std::optional<decoding::Split> split;
    std::optional<std::string_view> encodeTarget;
    std::optional<std::string_view> systemCode;
    std::optional<std::string_view> cardNumber;
    std::vector<InputSpec> inputs;
};

struct ParsedOptions {
    Options options;
    std::string usageFault; // empty when the command line is sound
};

// The arguments after the program name.
ParsedOptions ParseOptions(std::span<const char* const> arguments);

} // namespace twdecode
