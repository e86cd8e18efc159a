// twdecode's option parser on arbitrary command lines (arguments separated by
// NUL bytes): no crash, no undefined behaviour; a refused line says why, and
// an accepted one keeps every read and file as a piece of its own argument,
// in the order of the command line.

#include "FuzzChecks.h"
#include "options/HelpText.h"
#include "options/Options.h"

#include <string>
#include <vector>

namespace {

using fuzzing::Require;

// Whether `piece` lies inside `argument`, as the views of argv must.
bool Inside(std::string_view piece, const std::string& argument) {
    return piece.data() >= argument.data() &&
           piece.data() + piece.size() <= argument.data() + argument.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::TextOf(data, size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const twdecode::ParsedOptions parsed = twdecode::ParseOptions(argv);
    if (!parsed.usageFault.empty()) {
        return 0;
    }
    const twdecode::Options& options = parsed.options;
    std::size_t argument = 0;
    for (const twdecode::CommandInput& input : options.inputs) {
        while (argument < arguments.size() && !Inside(input.text, arguments[argument])) {
            ++argument;
        }
        Require(argument < arguments.size());
    }
    Require(options.encodeTarget.has_value() == (options.job == twdecode::Job::Encode) ||
            options.help || options.version);
    Require(!twdecode::HelpText().empty());
    return 0;
}
