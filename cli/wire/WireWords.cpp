#include "wire/WireWords.h"

#include <algorithm>

namespace twdecode {

namespace {

// `value` thousandths as a decimal number with `decimals` of them (0 to 3),
// a comma before them.
std::string Thousandths(std::int64_t value, int decimals) {
    value = std::max<std::int64_t>(value, 0);
    std::int64_t scale = 1;
    for (int i = decimals; i < 3; ++i) {
        scale *= 10;
    }
    const std::int64_t rounded = (value + scale / 2) / scale;
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i) {
        unit *= 10;
    }
    std::string text = std::to_string(rounded / unit);
    if (decimals > 0) {
        std::string part = std::to_string(rounded % unit);
        part.insert(0, static_cast<std::size_t>(decimals) - part.size(), '0');
        part.erase(part.find_last_not_of('0') + 1);
        if (!part.empty()) {
            text += "," + part;
        }
    }
    return text;
}

bool InMilliseconds(std::int64_t nanoseconds) {
    return nanoseconds >= 1'000'000;
}

std::string NumberIn(std::int64_t nanoseconds, bool milliseconds) {
    if (milliseconds) {
        return Thousandths(nanoseconds / 1000, nanoseconds < 100'000'000 ? 1 : 0);
    }
    return Thousandths(nanoseconds, nanoseconds < 10'000 ? 1 : 0);
}

std::string Unit(bool milliseconds) {
    return milliseconds ? " ms" : " µs";
}

// The verdict of a range against its admitted limits, or empty within them.
std::string Verdict(std::string_view what, const Spread& spread, std::int64_t low,
                    std::int64_t high) {
    if (spread.count == 0 || (spread.min >= low && spread.max <= high)) {
        return {};
    }
    std::string text = std::string(what) + " " + RangeText(spread.min, spread.max) + " : ";
    if (spread.min >= low) {
        return text + "au-dessus des " + DurationText(high) + " admis";
    }
    if (spread.max <= high) {
        return text + "en dessous des " + DurationText(low) + " admis";
    }
    return text + "hors des limites admises (" + RangeText(low, high) + ")";
}

std::string Times(std::uint64_t count) {
    return count == 1 ? "une fois" : std::to_string(count) + " fois";
}

std::string LineName(int line) {
    return line == 0 ? "D0" : "D1";
}

} // namespace

std::string DurationText(std::int64_t nanoseconds) {
    if (nanoseconds >= 1'000'000'000) {
        return Thousandths(nanoseconds / 1'000'000, 2) + " s";
    }
    const bool milliseconds = InMilliseconds(nanoseconds);
    return NumberIn(nanoseconds, milliseconds) + Unit(milliseconds);
}

std::string CaptureTimeText(std::int64_t nanoseconds) {
    const std::int64_t micro = (nanoseconds + 500) / 1000;
    std::string part = std::to_string(micro % 1'000'000);
    return std::to_string(micro / 1'000'000) + "," + std::string(6 - part.size(), '0') + part +
           " s";
}

std::string RangeText(std::int64_t low, std::int64_t high) {
    if (low == high) {
        return "de " + DurationText(low);
    }
    const bool lowMs = InMilliseconds(low);
    const bool highMs = InMilliseconds(high);
    if (lowMs == highMs) {
        return "de " + NumberIn(low, lowMs) + " à " + NumberIn(high, highMs) + Unit(highMs);
    }
    return "de " + DurationText(low) + " à " + DurationText(high);
}

std::string SpreadText(const Spread& spread) {
    if (spread.count == 0) {
        return "aucun";
    }
    if (spread.min == spread.max) {
        return DurationText(spread.median);
    }
    return DurationText(spread.median) + " (" + RangeText(spread.min, spread.max) + ")";
}

bool WithinLimits(const WireFrame& frame, const WireLimits& limits) {
    return Verdict("", frame.widths, limits.shortestPulse, limits.longestPulse).empty() &&
           Verdict("", frame.intervals, limits.shortestInterval, limits.longestInterval).empty();
}

std::vector<std::string> FrameFaults(const WireFrame& frame, const WireLimits& limits) {
    std::vector<std::string> faults;
    if (std::string pulses =
            Verdict("impulsions", frame.widths, limits.shortestPulse, limits.longestPulse);
        !pulses.empty()) {
        faults.push_back(std::move(pulses));
    }
    if (std::string intervals = Verdict("intervalles", frame.intervals, limits.shortestInterval,
                                        limits.longestInterval);
        !intervals.empty()) {
        faults.push_back(std::move(intervals));
    }
    if (frame.noisePulses > 0) {
        faults.push_back(
            std::to_string(frame.noisePulses) +
            (frame.noisePulses == 1 ? " impulsion parasite" : " impulsions parasites") +
            " (jusqu'à " + DurationText(frame.widestNoise) + ", contre " +
            DurationText(frame.widths.median) + " pour les bits), ignorée" +
            (frame.noisePulses == 1 ? "" : "s") + " : bruit sur les lignes");
    }
    if (frame.bothActive > 0) {
        faults.push_back("D0 et D1 actives en même temps (" + Times(frame.bothActive) +
                         ") : lignes en court-circuit ou lecteur mal câblé");
    }
    const bool allOnes = frame.frame.bits == decoding::LowBits(frame.frame.length);
    if (frame.bitCount >= 8 && (frame.frame.bits == 0 || allOnes)) {
        faults.push_back(std::string("impulsions sur ") + (allOnes ? "D1" : "D0") +
                         " seulement : fil " + (allOnes ? "D0" : "D1") + " coupé ?");
    }
    if (frame.cutAtStart) {
        faults.push_back("la capture commence moins de " + DurationText(limits.frameGap) +
                         " avant cette trame : ses premières impulsions manquent peut-être");
    }
    if (frame.bitCount > decoding::WidestFrameLength) {
        faults.push_back("trame de " + std::to_string(frame.bitCount) +
                         " bits, plus qu'une lecture n'en a : fin de trame manquée ?");
    }
    return faults;
}

std::vector<std::string> CaptureFaults(const WireCapture& capture, const WireLimits& limits) {
    std::vector<std::string> faults;
    // Two samples at least inside the shortest admitted pulse.
    if (capture.samplePeriod > limits.shortestPulse / 2) {
        faults.push_back("échantillonnage trop lent : " + DurationText(capture.samplePeriod) +
                         " par échantillon, il en faut au plus " +
                         DurationText(limits.shortestPulse / 2) + " pour mesurer les impulsions");
    }
    for (int line = 0; line < 2; ++line) {
        const int other = 1 - line;
        if (capture.neverIdle[line]) {
            faults.push_back(LineName(line) +
                             " active pendant toute la capture : ligne bloquée, ou "
                             "impulsions dans l'autre sens (--inverser)");
        } else if (capture.longestHold[line] >= limits.frameGap) {
            faults.push_back(LineName(line) + " bloquée active pendant " +
                             DurationText(capture.longestHold[line]) +
                             (capture.activeAtEnd[line] ? ", jusqu'à la fin de la capture" : ""));
        }
        if (capture.pulses[line] == 0 && capture.pulses[other] > 0) {
            faults.push_back("aucune impulsion sur " + LineName(line) + ", seulement sur " +
                             LineName(other) + " : fil " + LineName(line) + " coupé ?");
        }
    }
    // A single frame's verdicts were given under it.
    if (capture.frames > 1) {
        for (std::string verdict :
             {Verdict("impulsions", capture.widths, limits.shortestPulse, limits.longestPulse),
              Verdict("intervalles", capture.intervals, limits.shortestInterval,
                      limits.longestInterval)}) {
            if (!verdict.empty()) {
                faults.push_back("sur toute la capture, " + verdict);
            }
        }
    }
    if (capture.frames == 0 && capture.noisePulses == 0) {
        faults.push_back("aucune impulsion dans la capture");
    }
    return faults;
}

} // namespace twdecode
