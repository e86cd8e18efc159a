#include "options/Options.h"

#include "options/OptionTable.h"

#include <cassert>
#include <vector>

namespace twdecode {

namespace {

// The options given on this command line, each under the name it was
// written with (so a fault says --code-site when that is what was typed).
class GivenOptions {
public:
    void Note(const OptionDeclaration& option, std::string_view spelled) {
        spelled_[Index(option)] = spelled;
    }
    // The name as written, or empty when the option (named by its long
    // name) was not given.
    std::string_view Spelled(std::string_view longName) const {
        const OptionDeclaration* option = FindOption(longName);
        assert(option != nullptr && "a rule names an option that is not declared");
        return option == nullptr ? std::string_view{} : spelled_[Index(*option)];
    }

private:
    static std::size_t Index(const OptionDeclaration& option) {
        return static_cast<std::size_t>(&option - OptionDeclarations().data());
    }
    std::vector<std::string_view> spelled_ =
        std::vector<std::string_view>(OptionDeclarations().size());
};

// Options that make no sense together: the first of each pair is named as
// the one that does not go with the second.
struct Exclusion {
    std::string_view option;
    std::string_view other;
};
constexpr Exclusion Exclusions[] = {
    // What a run does: decode Wiegand reads, magnetic tracks, encode, list.
    {"--encoder", "--magnetique"},
    {"--liste-formats", "--magnetique"},
    {"--liste-formats", "--encoder"},
    // Choices about reading Wiegand reads and their formats.
    {"--chercher", "--encoder"},
    {"--decimal", "--encoder"},
    {"--format-carte", "--encoder"},
    {"--tous-formats", "--encoder"},
    {"--verifier", "--encoder"},
    {"--erreurs-seulement", "--encoder"},
    {"--chercher", "--liste-formats"},
    {"--decimal", "--liste-formats"},
    {"--format-carte", "--liste-formats"},
    {"--tous-formats", "--liste-formats"},
    {"--verifier", "--liste-formats"},
    {"--erreurs-seulement", "--liste-formats"},
    {"--partage", "--liste-formats"},
    {"--partage", "--magnetique"},
    {"--chercher", "--magnetique"},
    {"--decimal", "--magnetique"},
    {"--format-carte", "--magnetique"},
    {"--tous-formats", "--magnetique"},
    {"--verifier", "--magnetique"},
    {"--erreurs-seulement", "--magnetique"},
    {"--formats", "--magnetique"},
    // A log's lines hold reads in an unambiguous form; a bare decimal
    // number among dates and door numbers is not one.
    {"--decimal", "--chercher"},
    {"--format-carte", "--tous-formats"},
};

// The values of a card to encode mean nothing without --encoder.
constexpr std::string_view EncodingValues[] = {"--code-systeme", "--numero-carte", "--niveau",
                                               "--oem"};

// Checks the options against each other once all are read.
std::string Conflicts(const Options& options, const GivenOptions& given) {
    for (const Exclusion& exclusion : Exclusions) {
        const std::string_view option = given.Spelled(exclusion.option);
        const std::string_view other = given.Spelled(exclusion.other);
        if (!option.empty() && !other.empty()) {
            return std::string(option) + " ne va pas avec " + std::string(other);
        }
    }
    const bool encoding = options.job == Job::Encode;
    for (const std::string_view value : EncodingValues) {
        if (const std::string_view spelled = given.Spelled(value); !encoding && !spelled.empty()) {
            return std::string(spelled) + " va avec --encoder";
        }
    }
    const bool readsNothing = encoding || options.job == Job::ListFormats;
    if (readsNothing && !options.inputs.empty()) {
        return std::string(encoding ? "--encoder" : "--liste-formats") +
               " ne lit aucune lecture : retirez les lectures et --fichier";
    }
    if (encoding && !options.cardNumber) {
        return "--encoder demande --numero-carte";
    }
    if (options.allFormats && options.format != OutputFormat::Tsv) {
        return "--tous-formats va avec --format tsv";
    }
    return {};
}

// The value of an option that takes one: after '=' (--format=json, -f=F),
// glued to a short name (-fF), or the next argument. False when none is left.
bool TakeValue(std::string_view rest, std::span<const char* const> arguments, std::size_t& i,
               std::string_view& value) {
    if (!rest.empty()) {
        value = rest.starts_with('=') ? rest.substr(1) : rest;
        return true;
    }
    if (i + 1 == arguments.size()) {
        return false;
    }
    value = arguments[++i];
    return true;
}

} // namespace

ParsedOptions ParseOptions(std::span<const char* const> arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    GivenOptions given;
    std::uint64_t readArguments = 0;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-" && !optionsEnded) {
            options.inputs.push_back({CommandInput::Kind::File, argument, 0});
            continue;
        }
        if (optionsEnded || !argument.starts_with('-')) {
            options.inputs.push_back({CommandInput::Kind::Read, argument, ++readArguments});
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name", "--name=value", "-x", "-x=value" or "-xvalue".
        const std::size_t nameEnd = argument.starts_with("--")
                                        ? argument.find('=')
                                        : std::min<std::size_t>(2, argument.size());
        const std::string_view name = argument.substr(0, nameEnd);
        const std::string_view rest = nameEnd < argument.size() ? argument.substr(nameEnd) : "";
        const OptionDeclaration* option = FindOption(name);
        if (option == nullptr ||
            (option->argument.empty() && !rest.empty() && !argument.starts_with("--"))) {
            parsed.usageFault = "option inconnue : " + std::string(option ? argument : name);
            return parsed;
        }
        std::string_view value;
        if (option->argument.empty() && !rest.empty()) {
            parsed.usageFault = std::string(name) + " ne prend pas de valeur";
            return parsed;
        }
        if (!option->argument.empty() && !TakeValue(rest, arguments, i, value)) {
            parsed.usageFault = std::string(name) + " demande une valeur";
            return parsed;
        }
        given.Note(*option, name);
        if (std::string fault = option->apply(options, value); !fault.empty()) {
            parsed.usageFault = std::move(fault);
            return parsed;
        }
    }
    if (!options.help && !options.version) {
        parsed.usageFault = Conflicts(options, given);
    }
    return parsed;
}

} // namespace twdecode
