#include "jobs/DeductionRun.h"

#include "decoding/frames/Wording.h"
#include "decoding/printed/PrintedMatch.h"
#include "deduction/DeducedFormat.h"
#include "deduction/DeductionText.h"
#include "deduction/LayoutDeduction.h"
#include "input/InputReader.h"
#include "input/ReadParser.h"
#include "io/ExitStatus.h"

#include <algorithm>
#include <variant>

namespace twdecode {

namespace {

// Collects the pairs from every input, naming each wrong line.
class PairCollector final : public LineSink {
public:
    explicit PairCollector(ErrorSink& errors) : errors_(errors) {}

    void Line(std::string_view source, std::uint64_t lineNumber, std::string_view line) override {
        CardPair pair;
        switch (ParseCardPair(line, settings_, pair, fault_)) {
        case PairLine::Skipped:
            return;
        case PairLine::Invalid:
            errors_.Fault(source, lineNumber, fault_);
            return;
        case PairLine::Pair:
            break;
        }
        pair.source = std::string(source);
        pair.line = lineNumber;
        pairs_.push_back(std::move(pair));
    }

    std::vector<CardPair>& Pairs() { return pairs_; }

private:
    ErrorSink& errors_;
    ReadSettings settings_{Job::Wiegand, false, std::nullopt};
    std::vector<CardPair> pairs_;
    std::string fault_;
};

std::vector<KnownCard> CardsOfLength(std::span<const CardPair> pairs, std::int32_t length) {
    std::vector<KnownCard> cards;
    for (const CardPair& pair : pairs) {
        const auto frame = std::find_if(pair.frames.begin(), pair.frames.end(),
                                        [length](const auto& f) { return f.length == length; });
        cards.push_back({*frame, pair.printed});
    }
    return cards;
}

// When no layout fits every pair, the first pair that breaks the ones
// before it: its printed number is nowhere in its read, or no layout gives
// it with theirs.
void NameTheContradiction(std::span<const KnownCard> cards, std::span<const CardPair> pairs,
                          ErrorSink& errors) {
    for (std::size_t count = 1; count <= cards.size(); ++count) {
        if (!DeduceLayouts(cards.first(count)).empty()) {
            continue;
        }
        const CardPair& pair = pairs[count - 1];
        errors.Fault(pair.source, pair.line,
                     count == 1
                         ? "aucune mise en page de la lecture ne donne le numéro "
                           "imprimé : ses bits ne le contiennent pas"
                         : "aucune mise en page ne donne les numéros imprimés de cette "
                           "paire et " +
                               (count == 2 ? std::string("de la précédente")
                                           : "des " + std::to_string(count - 1) + " précédentes"));
        return;
    }
}

} // namespace

std::variant<std::int32_t, std::string> CommonLength(std::span<const CardPair> pairs) {
    for (const decoding::Frame& frame : pairs.front().frames) {
        const bool shared = std::all_of(pairs.begin(), pairs.end(), [&](const CardPair& pair) {
            return std::any_of(pair.frames.begin(), pair.frames.end(),
                               [&](const auto& f) { return f.length == frame.length; });
        });
        if (shared) {
            return frame.length;
        }
    }
    std::string fault = "les lectures n'ont pas toutes la même longueur (";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        fault += (i == 0 ? "" : ", ") + decoding::BitCount(pairs[i].frames.front().length);
    }
    return fault + ") : les paires viennent de cartes d'un même site, lues par le même lecteur";
}

std::vector<std::string> FormatsGiving(const decoding::FormatCatalogue& catalogue,
                                       std::span<const KnownCard> cards) {
    std::vector<std::string> names;
    for (const std::size_t format : catalogue.FormatsOfLength(cards.front().frame.length)) {
        const bool gives = std::all_of(cards.begin(), cards.end(), [&](const KnownCard& card) {
            return decoding::GivesPrinted(catalogue.ReadWith(card.frame, format), card.printed);
        });
        if (gives) {
            names.push_back(catalogue.Format(format).name);
        }
    }
    return names;
}

int RunDeduction(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io) {
    // --deduire : a fault of the whole set of pairs, not of one line.
    const auto refuse = [&io](std::string_view message) {
        io.errors.Fault("--deduire : " + std::string(message));
        return SomeFailed;
    };
    const std::size_t faultsBefore = io.errors.Faults();
    PairCollector collector(io.errors);
    InputReader(io, collector)
        .All(options.inputs,
             "une paire LECTURE=IMPRIMÉ par ligne, par exemple 26:2F623AE=123/4567");
    if (io.errors.Faults() > faultsBefore) {
        return SomeFailed;
    }
    const std::vector<CardPair>& pairs = collector.Pairs();
    if (pairs.empty()) {
        return refuse("aucune paire LECTURE=IMPRIMÉ, comme 26:2F623AE=123/4567");
    }
    const auto length = CommonLength(pairs);
    if (const std::string* fault = std::get_if<std::string>(&length)) {
        return refuse(*fault);
    }
    const std::vector<KnownCard> cards = CardsOfLength(pairs, std::get<std::int32_t>(length));
    const std::vector<DeducedLayout> layouts = DeduceLayouts(cards);
    if (layouts.empty()) {
        NameTheContradiction(cards, pairs, io.errors);
        return SomeFailed;
    }
    const std::vector<std::string> known = FormatsGiving(catalogue, cards);
    if (options.format == OutputFormat::Toml) {
        std::vector<std::string> notes;
        if (const std::string others = OtherLayoutsDoubt(layouts.size()); !others.empty()) {
            notes.push_back("Incertain : " + others);
        }
        if (!known.empty()) {
            notes.push_back(KnownFormatsText(known));
        }
        io.out.Put(DeducedFormatFile(layouts.front(), cards.size(), notes));
    } else {
        WriteDeductionText(layouts, cards.size(), known, io.out);
    }
    return AllDecoded;
}

} // namespace twdecode
