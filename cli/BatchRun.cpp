/*
 * Carries the inputs named in the options to the report writer: Line parses and decodes one read,
 * Descriptor feeds it the lines of an open descriptor, and File opens a path for Descriptor.
 * Whatever goes wrong ends in Fault, which writes to errorFd_ and sets failed_, so ExitStatus is
 * final only after All has returned. ParseLine works on read_ and fault_, members reused from line
 * to line, so their contents hold only until the next line.
 */
#include "BatchRun.h"

#include "Encoder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace twdecode {

namespace {

// The usual reasons in French; anything rarer in the system's own words.
std::string SystemFault(int error) {
    switch (error) {
    case ENOENT:
        return "fichier introuvable";
    case EACCES:
        return "accès refusé";
    // On Linux a folder opens for reading without error, so this reason comes from the first read
    // rather than from open.
    case EISDIR:
        return "c'est un dossier";
    default:
        return std::strerror(error);
    }
}

} // namespace

BatchRun::BatchRun(const Options& options, ReportWriter& writer, OutputBuffer& out, int errorFd)
    : options_(options), writer_(writer), out_(out), errorFd_(errorFd),
      outIsTerminal_(::isatty(out.Descriptor()) == 1), mode_(options.job) {
}

void BatchRun::All() {
    if (options_.inputs.empty()) {
        Descriptor("-", STDIN_FILENO);
        return;
    }
    for (const CommandInput& input : options_.inputs) {
        if (input.kind == CommandInput::Kind::Read) {
            // The argument's number stands where a file has its line number, so a fault in
            // argument 3 starts with "argument:3:".
            Line("argument", input.argumentNumber, input.text);
        } else if (input.text == "-") {
            Descriptor("-", STDIN_FILENO);
        } else {
            File(input.text);
        }
    }
}

void BatchRun::Fault(std::string_view source, std::uint64_t lineNumber, std::string_view message) {
    failed_ = true;
    // On a terminal the reads before the fault are shown before it.
    if (outIsTerminal_) {
        out_.Flush();
    }
    std::string text = "twdecode : ";
    text.append(source);
    // Zero marks a fault of the whole input, such as a file that does not open; its name then
    // stands alone.
    if (lineNumber > 0) {
        text.append(":").append(std::to_string(lineNumber));
    }
    text.append(": ").append(message).append("\n");
    // A failed write to standard error has nowhere left to be reported.
    [[maybe_unused]] const ssize_t ignored = ::write(errorFd_, text.data(), text.size());
}

void BatchRun::Line(std::string_view source, std::uint64_t lineNumber, std::string_view line) {
    switch (ParseLine(line, mode_, read_, fault_)) {
    case LineKind::Skipped:
        return;
    case LineKind::Invalid:
        Fault(source, lineNumber, fault_);
        return;
    case LineKind::Read:
        break;
    }
    const ReadOrigin origin{source, lineNumber, Trimmed(line)};
    if (mode_ == Job::Magnetic) {
        writer_.Magnetic(origin, DecodeMagnetic(read_.bytes));
    } else {
        std::optional<decoding::Split> split;
        // Without the second number of --partage, the card number takes the bits left between the
        // two parity bits: for 26 bits and 8, 26 - 2 - 8 = 16. This is worked out for each read
        // because lengths may differ.
        if (options_.split) {
            split = decoding::Split{
                options_.split->NBSC,
                options_.split->NBID.value_or(read_.frame.length - 2 - options_.split->NBSC)};
        }
        writer_.Wiegand(origin, DecodeWiegand(read_.frame, split));
    }
}

void BatchRun::Descriptor(std::string_view source, int fd) {
    LineReader reader(fd, &out_);
    std::string_view line;
    // Overlong lines count too, so later faults still name the right line.
    for (std::uint64_t lineNumber = 1;; ++lineNumber) {
        switch (reader.Next(line)) {
        case LineReader::Status::Line:
            Line(source, lineNumber, line);
            break;
        case LineReader::Status::TooLong:
            Fault(source, lineNumber,
                  "ligne de plus de " + std::to_string(LineReader::LongestLine) +
                      " caractères, ignorée");
            break;
        // A failed read ends this input alone; All goes on to the next.
        case LineReader::Status::Failed:
            Fault(source, 0, "lecture impossible : " + SystemFault(reader.Error()));
            return;
        case LineReader::Status::End:
            return;
        }
    }
}

void BatchRun::File(std::string_view path) {
    const std::string name(path);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fault(path, 0, "ouverture impossible : " + SystemFault(errno));
        return;
    }
    Descriptor(path, fd);
    ::close(fd);
}

int BatchRun::ExitStatus() const {
    return failed_ ? SomeFailed : AllDecoded;
}

} // namespace twdecode
