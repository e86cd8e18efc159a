#include "jobs/ProgramRun.h"

#include "io/ErrorSink.h"
#include "io/ExitStatus.h"
#include "io/JobIo.h"
#include "jobs/JobRun.h"
#include "options/HelpText.h"
#include "options/Options.h"
#include "platform/Console.h"

#include <cstdlib>
#include <string>
#include <variant>

namespace twdecode {

namespace {

// Colour only for a person at a terminal who has not asked for none.
bool UseColour(OutputFormat format, int outFd) {
    return format == OutputFormat::Text && std::getenv("NO_COLOR") == nullptr &&
           platform::TakesColours(outFd);
}

bool NeedsCardFormats(const Options& options) {
    return options.job != Job::Magnetic && !(options.job == Job::Encode && options.EncodesKeypad());
}

int Finish(JobIo& io, int status) {
    if (!io.out.Flush()) {
        io.errors.Fault("écriture impossible sur la sortie standard");
        return SomeFailed;
    }
    return status;
}

} // namespace

int RunProgram(std::span<const char* const> arguments, int outFd, int errFd,
               const FormatFileEnvironment& environment) {
    const ParsedOptions parsed = ParseOptions(arguments);
    OutputBuffer out(outFd);
    // On a terminal the answers before a fault are shown before it.
    ErrorSink errors(errFd, platform::IsTerminal(outFd) ? &out : nullptr);
    const Options& options = parsed.options;
    JobIo io{out, errors, UseColour(options.format, outFd)};
    if (!parsed.usageFault.empty()) {
        errors.UsageFault(parsed.usageFault);
        return UsageFault;
    }
    if (options.help) {
        out.Put(HelpText());
        return Finish(io, AllDecoded);
    }
    if (options.version) {
        out.Put(VersionText());
        return Finish(io, AllDecoded);
    }
    // The site's format files are read once, before any read: a wrong one
    // stops the run with its file and line. Magnetic tracks and keypad
    // frames have no card format: they run whatever the files say.
    auto loaded = NeedsCardFormats(options) ? LoadUserFormats(options.formatFiles, environment)
                                            : decoding::FormatCatalogue::BuiltIn();
    if (const std::string* fault = std::get_if<std::string>(&loaded)) {
        errors.Fault(*fault);
        return UsageFault;
    }
    const decoding::FormatCatalogue& catalogue = std::get<decoding::FormatCatalogue>(loaded);
    return Finish(io, RunOf(options.job)(options, catalogue, io));
}

} // namespace twdecode
