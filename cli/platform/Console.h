#pragma once

#include <string_view>

// What differs between a POSIX terminal and a Windows console, for the few
// places of twdecode that care: each platform implements these in its own
// file (ConsolePosix.cpp, ConsoleWindows.cpp), chosen at build time.
namespace twdecode::platform {

// Puts the standard streams in the state the rest of the program expects:
// bytes in and out unchanged (no CRLF added, no end of input at 0x1A) but
// for typing at a console, and UTF-8 on a console. Called once, first thing in main; what it
// changes in a console shared with the caller is put back when the program ends.
void PrepareStandardStreams();

// Whether `fd` is a terminal (a console on Windows) that a person reads.
bool IsTerminal(int fd);

// Whether `fd` is a terminal that shows colour escapes; on Windows this
// turns on the console's virtual-terminal mode when it has one.
bool TakesColours(int fd);

// The keys that end typed input, as the prompt names them.
std::string_view EndOfInputKeys();

} // namespace twdecode::platform
