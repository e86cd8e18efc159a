#pragma once

namespace twdecode {

// What --format asks the output to be written as. Toml is a site's format
// file, written by --deduire only.
enum class OutputFormat { Text, Tsv, Json, Toml };

} // namespace twdecode
