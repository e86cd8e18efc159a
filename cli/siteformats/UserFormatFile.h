#pragma once

#include "decoding/formats/FormatCatalogue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace twdecode {

// A site's own card formats, in a TOML file of `[[format]]` tables whose keys
// are the words of decoding/FormatRow.h. Each table becomes a row and goes
// through the same parser as the built-in table; its formats then decode,
// rank, encode and list as built-in ones do.

// Where the user's own file is looked for: $XDG_CONFIG_HOME, else
// $HOME/.config (%APPDATA% on Windows), then tarvelwiegand/formats.toml.
struct FormatFileEnvironment {
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home;

    static FormatFileEnvironment OfProcess();
    // The user's file, whether it exists or not; none without a home.
    std::optional<std::string> UserFile() const;
};

// The built-in formats, then those of the user's file when it exists, then
// those of each file given (--formats), in order. A wrong file gives one
// French message naming the file, the line and what is wrong, and for the
// user's file, how to do without it; the caller stops before any read with
// exit status 2.
std::variant<decoding::FormatCatalogue, std::string>
LoadUserFormats(std::span<const std::string_view> files, const FormatFileEnvironment& environment);

// Adds the formats of one file's text to a catalogue; the message when the
// text is wrong (formats read before the fault stay added). `fileName` names
// the file in messages and becomes the formats' origin.
std::optional<std::string> AddFormatFile(std::string_view text, const std::string& fileName,
                                         decoding::FormatCatalogue& catalogue);

} // namespace twdecode
