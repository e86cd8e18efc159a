// twdecode: checks, decodes and encodes card reads from the command line.
#include "encoding/Encoder.h"
#include "jobs/BatchRun.h"
#include "jobs/DeductionRun.h"
#include "options/HelpText.h"
#include "options/Options.h"
#include "output/FormatList.h"
#include "output/ReportWriter.h"
#include "platform/Console.h"
#include "siteformats/UserFormatFile.h"

#include <cstdlib>
#include <span>
#include <string>
#include <unistd.h>
#include <variant>

namespace {

using namespace twdecode;

void SayOnError(std::string_view message) {
    const std::string text = "twdecode : " + std::string(message) + "\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, text.data(), text.size());
}

// Colour only for a person at a terminal who has not asked for none.
bool UseColour(OutputFormat format) {
    return format == OutputFormat::Text && std::getenv("NO_COLOR") == nullptr &&
           platform::TakesColours(STDOUT_FILENO);
}

bool NeedsCardFormats(const Options& options) {
    return options.job != Job::Magnetic && !(options.job == Job::Encode && options.EncodesKeypad());
}

int Finish(OutputBuffer& out, int status) {
    if (!out.Flush()) {
        SayOnError("écriture impossible sur la sortie standard");
        return SomeFailed;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    platform::PrepareStandardStreams();
    const ParsedOptions parsed =
        ParseOptions(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!parsed.usageFault.empty()) {
        SayOnError(parsed.usageFault + "\nEssayez « twdecode --help ».");
        return UsageFault;
    }
    const Options& options = parsed.options;
    OutputBuffer out(STDOUT_FILENO);
    if (options.help) {
        out.Put(HelpText());
        return Finish(out, AllDecoded);
    }
    if (options.version) {
        out.Put(VersionText());
        return Finish(out, AllDecoded);
    }
    // The site's format files are read once, before any read: a wrong one
    // stops the run with its file and line. Magnetic tracks and keypad
    // frames have no card format: they run whatever the files say.
    auto loaded = NeedsCardFormats(options)
                      ? LoadUserFormats(options.formatFiles, FormatFileEnvironment::OfProcess())
                      : decoding::FormatCatalogue::BuiltIn();
    if (const std::string* fault = std::get_if<std::string>(&loaded)) {
        SayOnError(*fault);
        return UsageFault;
    }
    const decoding::FormatCatalogue& catalogue = std::get<decoding::FormatCatalogue>(loaded);
    if (options.job == Job::ListFormats) {
        WriteFormatList(catalogue, options.format, out);
        return Finish(out, AllDecoded);
    }
    if (options.job == Job::Deduce) {
        return Finish(out, RunDeduction(options, catalogue, out, STDERR_FILENO));
    }
    const bool colour = UseColour(options.format);
    if (options.job == Job::Encode) {
        std::string fault;
        const int status = RunEncoder(options, catalogue, out, colour, fault);
        if (status != AllDecoded) {
            SayOnError(status == UsageFault ? fault + "\nEssayez « twdecode --help »." : fault);
        }
        return Finish(out, status);
    }
    if (const std::string fault = BatchRun::UnknownFormat(options, catalogue); !fault.empty()) {
        SayOnError(fault + "\nEssayez « twdecode --help ».");
        return UsageFault;
    }
    const auto writer = MakeWriter(options.format, options.job, out, colour, options.allFormats,
                                   options.printed.has_value());
    BatchRun run(options, catalogue, *writer, out, STDERR_FILENO);
    run.All();
    return Finish(out, run.ExitStatus());
}
