// A site's format file on arbitrary text: a clear message naming the file, or
// formats that are written back and read again unchanged, and that give back
// whatever values they encode, every check correct.

#include "FuzzChecks.h"
#include "decoding/formats/FormatEncoder.h"
#include "decoding/formats/FormatRowWriter.h"
#include "siteformats/UserFormatFile.h"

#include <string>

namespace {

using fuzzing::Require;

constexpr const char* FileName = "site.toml";

void RequireSelfConsistent(const decoding::FormatCatalogue& catalogue, std::size_t index) {
    const decoding::FormatDefinition& format = catalogue.Format(index);
    for (const bool largest : {false, true}) {
        decoding::FieldValues values;
        for (const decoding::FieldKind kind : decoding::AllFieldKinds) {
            const decoding::FieldLayout& field = format.Field(kind);
            if (field.Present()) {
                values[static_cast<std::size_t>(kind)] =
                    largest || field.fixedValue ? field.Largest() : 0;
            }
        }
        const decoding::CardEncoding encoding = decoding::EncodeCard(format, values);
        Require(!encoding.refusal);
        const decoding::FormatReading reading = catalogue.ReadWith(encoding.frame, index);
        Require(reading.Fields() == encoding.written);
        Require(reading.verdict ==
                (format.HasChecks() ? decoding::Verdict::ChecksPass : decoding::Verdict::NoChecks));
    }
}

void RequireWrittenBackTheSame(const decoding::FormatDefinition& format) {
    decoding::FormatCatalogue again = decoding::FormatCatalogue::BuiltIn();
    const std::string text = decoding::FormatFileText(decoding::RowOf(format));
    Require(!twdecode::AddFormatFile(text, FileName, again));
    decoding::FormatDefinition readBack = again.Formats().back();
    // The line its table starts on is where it stands in a file, no part of
    // the format.
    readBack.originLine = format.originLine;
    Require(readBack == format);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::size_t builtIn = decoding::FormatCatalogue::BuiltIn().Formats().size();
    decoding::FormatCatalogue catalogue = decoding::FormatCatalogue::BuiltIn();
    const auto fault = twdecode::AddFormatFile(fuzzing::TextOf(data, size), FileName, catalogue);
    if (fault) {
        Require(fault->starts_with(std::string(FileName) + ", ligne ") ||
                *fault == std::string(FileName) + " : fichier de formats illisible");
        Require(fault->find('\n') == std::string::npos);
        return 0;
    }
    for (std::size_t index = builtIn; index < catalogue.Formats().size(); ++index) {
        RequireSelfConsistent(catalogue, index);
        RequireWrittenBackTheSame(catalogue.Format(index));
    }
    return 0;
}
