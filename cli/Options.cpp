/*
 * Turns the words of the command line into one set of options, or into a French message saying why
 * they cannot be used. ParseOptions walks the arguments once from left to right, hands split and
 * format values to the small parsers above it, and returns at the first fault. Conflicts compares
 * the options with each other after the walk, so it does not depend on their order. An empty
 * usageFault means success.
 */
#include "Options.h"

#include <charconv>

namespace twdecode {

namespace {

// A split is two counts of 0 to 48 around a '/'.
std::optional<SplitChoice> ParseSplit(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto count = [](std::string_view digits) -> std::optional<std::int32_t> {
        std::int32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The empty test comes first because front() needs a character. from_chars stops at the
        // first character it cannot use, so the end test rejects "8x" and the "16/2" left from
        // "8/16/2". The sign test catches "-0", which would otherwise read as 0.
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
            digits.front() == '-' || value > decoding::LargestFrameLength) {
            return std::nullopt;
        }
        return value;
    };
    const auto systemBits = count(text.substr(0, slash));
    const auto cardBits = count(text.substr(slash + 1));
    if (!systemBits || !cardBits) {
        return std::nullopt;
    }
    return SplitChoice{*systemBits, *cardBits};
}

std::optional<OutputFormat> ParseFormat(std::string_view text) {
    if (text == "texte") {
        return OutputFormat::Text;
    }
    if (text == "tsv") {
        return OutputFormat::Tsv;
    }
    if (text == "json") {
        return OutputFormat::Json;
    }
    return std::nullopt;
}

// Checks the options against each other once all are read.
std::string Conflicts(const Options& options) {
    // The first rule broken gives the message; an empty string means no conflict.
    const bool encoding = options.encodeTarget.has_value();
    if (!encoding && (options.facility || options.cardNumber)) {
        return "--code-systeme et --numero-carte vont avec --encoder";
    }
    if (encoding && !options.inputs.empty()) {
        return "--encoder ne lit aucune lecture : retirez les lectures et --fichier";
    }
    if (encoding && !options.cardNumber) {
        return "--encoder demande --numero-carte";
    }
    if (options.job == Job::Magnetic && (encoding || options.split)) {
        return "--magnetique ne va ni avec --encoder ni avec --partage";
    }
    return {};
}

} // namespace

ParsedOptions ParseOptions(std::span<const char* const> arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    std::uint64_t readArguments = 0;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // A lone "-" is an input, not an option, and stays standard input even after "--". Other
        // words starting with "-" count as reads only after "--".
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            if (argument == "-") {
                options.inputs.push_back({CommandInput::Kind::File, argument, 0});
            } else {
                // Only reads advance the counter: in "A - B", A is number 1 and B is number 2.
                options.inputs.push_back({CommandInput::Kind::Read, argument, ++readArguments});
            }
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "-h" || argument == "--help") {
            options.help = true;
            continue;
        }
        if (argument == "--version") {
            options.version = true;
            continue;
        }
        if (argument == "--magnetique") {
            options.job = Job::Magnetic;
            continue;
        }
        // The remaining options take a value, attached with '=' or next.
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // The cut is at the first '=', so a value may itself contain one. "--format=" gives an
        // empty value, which is not a missing one: the next argument is not taken in its place.
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const bool takesValue = name == "--partage" || name == "--encoder" ||
                                name == "--code-systeme" || name == "--numero-carte" ||
                                name == "--format" || name == "--fichier" || name == "-f";
        if (!takesValue) {
            parsed.usageFault = "option inconnue : " + std::string(argument);
            return parsed;
        }
        if (!value) {
            if (i + 1 == arguments.size()) {
                parsed.usageFault = std::string(name) + " demande une valeur";
                return parsed;
            }
            // The next argument is taken whatever it looks like, so "-f -" names standard input.
            // Advancing i keeps the loop from reading it again as an argument of its own.
            value = arguments[++i];
        }
        if (name == "--partage") {
            options.split = ParseSplit(*value);
            if (!options.split) {
                parsed.usageFault = "--partage " + std::string(*value) +
                                    " : attendu deux nombres de 0 à 48 séparés par /, comme 8/16";
                return parsed;
            }
        } else if (name == "--format") {
            const auto format = ParseFormat(*value);
            if (!format) {
                parsed.usageFault =
                    "--format " + std::string(*value) + " : attendu texte, tsv ou json";
                return parsed;
            }
            options.format = *format;
        } else if (name == "--encoder") {
            options.encodeTarget = *value;
            // A magnetic job is kept so that Conflicts sees the clash whichever of the two options
            // came first.
            if (options.job != Job::Magnetic) {
                options.job = Job::Encode;
            }
        } else if (name == "--code-systeme") {
            options.facility = *value;
        } else if (name == "--numero-carte") {
            options.cardNumber = *value;
        } else {
            options.inputs.push_back({CommandInput::Kind::File, *value, 0});
        }
    }
    // Help and version requests skip the cross-checks, but a fault met during the walk has already
    // returned, even after --help.
    if (!options.help && !options.version) {
        parsed.usageFault = Conflicts(options);
    }
    return parsed;
}

} // namespace twdecode
