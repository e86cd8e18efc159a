#pragma once

// Running the built twdecode as a technician's shell would, to see what it
// prints and how it exits.

#include <string>
#include <string_view>
#include <vector>

namespace twdecode::testing {

// The program the tests run: the one built beside them, or the one named by
// TW_TWDECODE_PROGRAM (scripts/test-windows names a wrapper that runs
// twdecode.exe under Wine and sets TW_TWDECODE_WINDOWS).
const char* ProgramPath();

// Whether the program under test is the Windows one: a few behaviours are
// Windows' own (how typed input ends), a few cases cannot exist there (file
// names with a tab or a backslash).
bool ProgramIsForWindows();

// The keys the typing prompt names to end input on the program's system.
std::string EndOfInputKeys();

// What a person reads on the terminal: the program's own text and colours.
// Under Wine, a Windows console is drawn on the terminal as a screen (the
// cursor hidden and shown, lines cleared, long lines broken at the screen's
// width); that drawing and every line break are left out.
std::string TerminalText(std::string raw);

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
