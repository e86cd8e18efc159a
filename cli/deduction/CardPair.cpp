#include "deduction/CardPair.h"

#include "decoding/frames/Wording.h"
#include "input/ReadParser.h"
#include "text/Utf8Text.h"

namespace twdecode {

namespace {

// The line without a comment after a blank and '#'.
std::string_view WithoutComment(std::string_view line) {
    for (std::size_t at = line.find('#'); at != std::string_view::npos;
         at = line.find('#', at + 1)) {
        if (at > 0 && (line[at - 1] == ' ' || line[at - 1] == '\t')) {
            return line.substr(0, at);
        }
    }
    return line;
}

} // namespace

PairLine ParseCardPair(std::string_view line, const ReadSettings& settings, CardPair& pair,
                       std::string& fault) {
    const std::string_view text = decoding::Trimmed(WithoutComment(line));
    if (text.empty() || text.front() == '#') {
        return PairLine::Skipped;
    }
    const std::size_t equals = text.rfind('=');
    if (equals == std::string_view::npos) {
        fault = "« " + EscapedUtf8(text) +
                " » : attendu LECTURE=IMPRIMÉ, la lecture puis le numéro imprimé sur la carte, "
                "comme 26:2F623AE=123/4567";
        return PairLine::Invalid;
    }
    const std::string_view readText = decoding::Trimmed(text.substr(0, equals));
    const std::string_view printedText = decoding::Trimmed(text.substr(equals + 1));
    const std::optional<decoding::PrintedNumber> printed =
        decoding::ParsePrintedNumber(printedText);
    if (!printed) {
        fault = "numéro imprimé « " + EscapedUtf8(printedText) +
                " » : attendu un numéro de carte (4567, 04567) ou un code site et un numéro "
                "(123/4567, 123 4567, 077,30211, 123:4567, 123-4567)";
        return PairLine::Invalid;
    }
    CardRead read;
    switch (ParseLine(readText, settings, read, fault)) {
    case LineKind::Read:
        break;
    case LineKind::Invalid:
        return PairLine::Invalid;
    case LineKind::Skipped:
    case LineKind::NoRead:
        fault = "« " + EscapedUtf8(text) + " » : la lecture manque avant « = »";
        return PairLine::Invalid;
    }
    pair.frames.assign(1, read.frame);
    pair.frames.insert(pair.frames.end(), read.others.Frames().begin(), read.others.Frames().end());
    pair.printed = *printed;
    pair.written = std::string(text);
    return PairLine::Pair;
}

} // namespace twdecode
