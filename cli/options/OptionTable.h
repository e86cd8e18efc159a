#pragma once

#include "options/JobSet.h"
#include "options/Options.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace twdecode {

// One option of the command line, declared once: its names, its argument,
// its French help, the jobs it goes with and what it does to the options.
// The parser, the help and the bash completion all read this table, so an
// option is added in one place (and documented in the manual page, which a
// test keeps in step). Which options are refused together follows from the
// jobs and the `notWith` declared here.
struct OptionDeclaration {
    // What a value does to the options: an empty text, or the French usage
    // fault that names the option (as typed: `name`) and the value.
    using Apply = std::string (*)(Options& options, std::string_view name, std::string_view value);

    std::string_view group;       // the heading it is listed under in --help
    std::string_view shortName{}; // "-f", or empty
    std::string_view longName;    // "--fichier"
    std::string_view alias{};     // another long name ("--code-site"), or empty
    std::string_view argument{};  // "F" for an option that takes a value; empty for a flag
    std::string_view help;        // one French sentence, wrapped by the help
    JobSet jobs;                  // the jobs it goes with
    // The job it makes the run do (--encoder), or none for an option that
    // only tunes a job.
    std::optional<Job> chooses{};
    // The long name of another option that undoes what this one asks for
    // within the same job, or empty.
    std::string_view notWith{};
    Apply apply = nullptr; // null for an option that does nothing but choose its job
};

// Every option, in the order --help lists them.
std::span<const OptionDeclaration> OptionDeclarations();

// The option of that name (short, long or alias, as written before any '='),
// or null.
const OptionDeclaration* FindOption(std::string_view name);

} // namespace twdecode
