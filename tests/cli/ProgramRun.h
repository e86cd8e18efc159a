#pragma once

// Running the built twdecode as a technician's shell would, to see what it
// prints and how it exits.

#include <string>
#include <string_view>
#include <vector>

namespace twdecode::testing {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

struct Environment {
    bool noColour = false;      // sets NO_COLOR
    std::string standardOutput; // a path to write standard output to instead
};

// Standard input from `input`, standard output and error captured apart.
ProgramResult RunTwdecode(const std::vector<std::string>& arguments, std::string_view input = "",
                          Environment environment = {});

// The same with standard output on a pseudo-terminal (output and error
// both arrive there).
ProgramResult RunTwdecodeOnTerminal(const std::vector<std::string>& arguments,
                                    Environment environment = {});

// A file in a fresh temporary folder holding `content`; removed at exit.
std::string TemporaryFile(std::string_view name, std::string_view content);

} // namespace twdecode::testing
