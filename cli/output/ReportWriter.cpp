#include "output/ReportWriter.h"

#include "output/JsonWriter.h"
#include "output/TextWriter.h"
#include "output/TsvWriter.h"

namespace twdecode {

std::unique_ptr<ReportWriter> MakeWriter(OutputFormat format, Job job, OutputBuffer& out,
                                         bool colour, bool allFormats, bool printed) {
    switch (format) {
    case OutputFormat::Tsv:
        return std::make_unique<TsvWriter>(out, job, allFormats, printed);
    case OutputFormat::Json:
        return std::make_unique<JsonWriter>(out);
    case OutputFormat::Text:
    case OutputFormat::Toml:
        break;
    }
    return std::make_unique<TextWriter>(out, colour);
}

void PutVerdict(OutputBuffer& out, const decoding::ParityVerdict& verdict) {
    if (verdict.Correct()) {
        out.Put("correcte");
        return;
    }
    out.Put(verdict.wrongCount == 1 ? "incorrecte : bit " : "incorrecte : bits ");
    for (std::size_t i = 0; i < verdict.wrongCount; ++i) {
        if (i > 0) {
            out.Put(i + 1 == verdict.wrongCount ? " et " : ", ");
        }
        out.PutUnsigned(static_cast<std::uint64_t>(verdict.wrongBits[i]));
    }
}

void PutWrongBits(OutputBuffer& out, const decoding::ParityVerdict& verdict) {
    out.Commit(pieces::WrongBits(out.Reserve(16), verdict));
}

} // namespace twdecode
