#pragma once

namespace twdecode {

// Exit statuses of the program, as scripts test them.
inline constexpr int AllDecoded = 0; // every read decoded (and, with --verifier, sound)
inline constexpr int SomeFailed = 1; // a read, a file or the output failed
inline constexpr int UsageFault = 2; // a mistake in the options or a format file
// A file that looked like a capture (or was binary) and could not be read.
inline constexpr int UnreadableCapture = 2;

} // namespace twdecode
