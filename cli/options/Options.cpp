#include "options/Options.h"

#include "decoding/frames/Wording.h"
#include "options/NearestOption.h"
#include "options/OptionTable.h"
#include "options/ShortenedArgument.h"

#include <algorithm>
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
    // The name as written, or empty when the option was not given.
    std::string_view Spelled(const OptionDeclaration& option) const {
        return spelled_[Index(option)];
    }
    std::string_view Spelled(std::string_view longName) const {
        const OptionDeclaration* option = FindOption(longName);
        assert(option != nullptr && "a declaration names an option that is not declared");
        return option == nullptr ? std::string_view{} : Spelled(*option);
    }
    // The job of the run: the first, in Job's order, that a given option
    // chooses. Two options that choose different jobs are then refused the
    // same way whichever was typed first.
    Job ChosenJob() const {
        Job job = Job::Wiegand;
        for (const OptionDeclaration& option : OptionDeclarations()) {
            if (option.chooses && !Spelled(option).empty() &&
                (job == Job::Wiegand || *option.chooses < job)) {
                job = *option.chooses;
            }
        }
        return job;
    }

private:
    static std::size_t Index(const OptionDeclaration& option) {
        return static_cast<std::size_t>(&option - OptionDeclarations().data());
    }
    std::vector<std::string_view> spelled_ =
        std::vector<std::string_view>(OptionDeclarations().size());
};

// The first option that chooses one of these jobs, or null when none needs
// choosing (decoding Wiegand reads is what a run does by default).
const OptionDeclaration* Chooser(JobSet jobs) {
    const auto options = OptionDeclarations();
    const auto found = std::find_if(options.begin(), options.end(), [jobs](const auto& option) {
        return option.chooses && jobs.Has(*option.chooses);
    });
    return found == options.end() ? nullptr : &*found;
}

// Encoding and listing read nothing: reads go with the jobs --fichier goes with.
std::string InputFault(const Options& options, const GivenOptions& given) {
    const OptionDeclaration* files = FindOption("--fichier");
    if (options.inputs.empty() || files == nullptr || files->jobs.Has(options.job)) {
        return {};
    }
    return std::string(given.Spelled(*Chooser({options.job}))) +
           " ne lit aucune lecture : retirez les lectures et --fichier";
}

// The first option given that does not go with the run's job: named against
// the option that chose the job, or, when none did, sent to the one that
// chooses its own.
std::string JobFault(Job job, const GivenOptions& given) {
    const OptionDeclaration* runChooser = Chooser({job});
    for (const OptionDeclaration& option : OptionDeclarations()) {
        const std::string_view spelled = given.Spelled(option);
        if (spelled.empty() || option.jobs.Has(job)) {
            continue;
        }
        if (runChooser != nullptr) {
            return std::string(spelled) + " ne va pas avec " +
                   std::string(given.Spelled(*runChooser));
        }
        const OptionDeclaration* ownChooser = Chooser(option.jobs);
        assert(ownChooser != nullptr && "an option that goes with no job");
        return std::string(spelled) + " va avec " +
               std::string(ownChooser ? ownChooser->longName : "");
    }
    return {};
}

// Two options of the same job that undo each other.
std::string PairFault(const GivenOptions& given) {
    for (const OptionDeclaration& option : OptionDeclarations()) {
        const std::string_view spelled = given.Spelled(option);
        if (spelled.empty() || option.notWith.empty()) {
            continue;
        }
        if (const std::string_view other = given.Spelled(option.notWith); !other.empty()) {
            return std::string(spelled) + " ne va pas avec " + std::string(other);
        }
    }
    return {};
}

// Checks the options against each other once all are read.
std::string Conflicts(const Options& options, const GivenOptions& given) {
    for (const std::string& fault :
         {InputFault(options, given), JobFault(options.job, given), PairFault(given)}) {
        if (!fault.empty()) {
            return fault;
        }
    }
    if (options.job == Job::Encode && !options.cardNumber && !options.EncodesKeypad()) {
        return std::string(given.Spelled("--encoder")) + " demande --numero-carte";
    }
    if (options.allFormats && options.format != OutputFormat::Tsv) {
        return "--tous-formats va avec --format tsv";
    }
    // A deduced layout is read by a person, or kept as a site's format file;
    // only a deduced layout makes a format file.
    const bool deducing = options.job == Job::Deduce;
    if (deducing && options.format != OutputFormat::Text && options.format != OutputFormat::Toml) {
        return std::string(given.Spelled("--deduire")) + " écrit en texte ou en toml";
    }
    if (!deducing && options.format == OutputFormat::Toml) {
        return "--format toml va avec --deduire";
    }
    return {};
}

// An option that is not declared, with the one the user probably meant.
std::string UnknownOption(std::string_view typed) {
    std::string fault = "option inconnue : " + ShortenedArgument(typed);
    if (const std::string_view nearest = NearestOption(typed); !nearest.empty()) {
        fault += " ; vouliez-vous dire " + std::string(nearest) + " ?";
    }
    return fault;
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
            parsed.usageFault = UnknownOption(option ? argument : name);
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
        if (option->apply == nullptr) {
            continue;
        }
        if (std::string fault = option->apply(options, name, value); !fault.empty()) {
            parsed.usageFault = std::move(fault);
            return parsed;
        }
    }
    options.job = given.ChosenJob();
    if (!options.help && !options.version) {
        parsed.usageFault = Conflicts(options, given);
    }
    return parsed;
}

bool Options::EncodesKeypad() const {
    return encodeTarget && (decoding::SameIgnoringCase(*encodeTarget, "touche") ||
                            decoding::SameIgnoringCase(*encodeTarget, "pin"));
}

} // namespace twdecode
