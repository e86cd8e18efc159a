#include "output/ReportWriter.h"

#include "output/JsonWriter.h"
#include "output/TextWriter.h"
#include "output/TsvWriter.h"
#include "text/BitRanges.h"

#include <array>

namespace twdecode {

std::unique_ptr<ReportWriter> MakeWriter(OutputFormat format, Job job, OutputBuffer& out,
                                         bool colour, bool allFormats, bool printed, bool wire) {
    switch (format) {
    case OutputFormat::Tsv:
        return std::make_unique<TsvWriter>(out, job, allFormats, printed, wire);
    case OutputFormat::Json:
        return std::make_unique<JsonWriter>(out);
    case OutputFormat::Text:
    case OutputFormat::Toml:
        break;
    }
    return std::make_unique<TextWriter>(out, colour);
}

WrongBitRuns::WrongBitRuns(const decoding::ParityVerdict& verdict) : count_(verdict.wrongCount) {
    for (std::size_t i = 0; i < count_; ++i) {
        runs_[i] = {verdict.wrongBits[i], verdict.wrongBits[i]};
    }
}

void PutVerdict(OutputBuffer& out, const decoding::ParityVerdict& verdict) {
    if (verdict.Correct()) {
        out.Put("correcte");
        return;
    }
    out.Put("incorrecte : ");
    PutBitRanges(out, WrongBitRuns(verdict));
}

} // namespace twdecode

namespace twdecode {

std::string_view KeyCheckName(const decoding::KeyReading& key) {
    if (!key.ComplementChecked()) {
        return "sans_controle";
    }
    return key.ComplementCorrect() ? "correct" : "incorrect";
}

char* WrongComplement(char* out, const decoding::KeyReading& key) {
    const char* start = out;
    for (std::int32_t position = 1; position <= 4; ++position) {
        if (key.WrongAt(position)) {
            out = out == start ? out : pieces::Char(out, ',');
            out = pieces::Unsigned(out, static_cast<std::uint64_t>(position));
        }
    }
    return out;
}

void PutSeconds(OutputBuffer& out, std::int64_t milliseconds) {
    out.PutUnsigned(static_cast<std::uint64_t>(milliseconds / 1000));
    std::int64_t rest = milliseconds % 1000;
    if (rest == 0) {
        return;
    }
    out.Put(',');
    for (std::int64_t scale = 100; rest > 0; scale /= 10) {
        out.Put(static_cast<char>('0' + rest / scale));
        rest %= scale;
    }
}

namespace {

// How a gathered PIN ended, in PinEnd order: the text's words and the
// tables' word.
struct PinEndWording {
    std::string_view words;
    std::string_view name;
};
constexpr std::array<PinEndWording, 5> PinEnds{{
    {"touche #", "diese"},
    {"lecture d'une carte", "carte"},
    {"pause de plus de ", "pause"},
    {"ligne sans touche", "ligne_sans_touche"},
    {"fin des lectures", "fin_des_lectures"},
}};

} // namespace

std::string_view PinEndWords(PinEnd end) {
    return PinEnds[static_cast<std::size_t>(end)].words;
}

std::string_view PinEndName(PinEnd end) {
    return PinEnds[static_cast<std::size_t>(end)].name;
}

} // namespace twdecode
