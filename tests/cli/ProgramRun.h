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
    // XDG_CONFIG_HOME, where the user's own formats.toml is looked for; by
    // default an empty folder, so that the tester's own file changes nothing.
    std::string configHome;
};

// Standard input from `input`, standard output and error captured apart.
ProgramResult RunTwdecode(const std::vector<std::string>& arguments, std::string_view input = "",
                          Environment environment = {});

// The same with standard output on a pseudo-terminal (output and error
// both arrive there).
ProgramResult RunTwdecodeOnTerminal(const std::vector<std::string>& arguments,
                                    Environment environment = {});

// Whether the program answers a read sent through a pipe before its input
// ends: writes `line`, waits up to five seconds for `answer` in its output.
bool AnswersBeforeInputEnds(const std::vector<std::string>& arguments, std::string_view line,
                            std::string_view answer);

// A file in a fresh temporary folder holding `content` (`name` may hold
// folders, which are made); removed at exit.
std::string TemporaryFile(std::string_view name, std::string_view content);

// The lines of an output, without their line feeds.
std::vector<std::string> OutputLines(const std::string& text);

// The cells of one TSV line.
std::vector<std::string> TsvCells(const std::string& line);

} // namespace twdecode::testing
