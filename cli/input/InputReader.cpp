#include "input/InputReader.h"

#include "input/LineReader.h"
#include "platform/Console.h"
#include "platform/Files.h"

#include <cerrno>
#include <cstring>
#include <string>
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
    case EISDIR:
        return "c'est un dossier";
    default:
        return std::strerror(error);
    }
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

bool StartsAsUtf16(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

void InputReader::All(std::span<const CommandInput> inputs, std::string_view invitation) {
    if (inputs.empty()) {
        // A person at a terminal would otherwise face a silent wait.
        if (platform::IsTerminal(STDIN_FILENO)) {
            io_.errors.Prompt("Tapez " + std::string(invitation) + ", et terminez par " +
                              std::string(platform::EndOfInputKeys()) + ".\n");
        }
        Descriptor("-", STDIN_FILENO);
    }
    for (const CommandInput& input : inputs) {
        if (io_.out.Failed()) {
            break;
        }
        // The lines before a file and its own belong to different inputs.
        if (input.kind == CommandInput::Kind::File) {
            sink_.Boundary();
        }
        if (input.kind == CommandInput::Kind::Read) {
            sink_.Line("argument", input.argumentNumber, input.text);
        } else if (input.text == "-") {
            Descriptor("-", STDIN_FILENO);
        } else {
            File(input.text);
        }
    }
}

void InputReader::Descriptor(std::string_view source, int fd) {
    LineReader reader(fd, &io_.out);
    std::string_view line;
    for (std::uint64_t lineNumber = 1; !io_.out.Failed(); ++lineNumber) {
        switch (reader.Next(line)) {
        case LineReader::Status::Line:
            if (lineNumber == 1 && StartsAsUtf16(line)) {
                io_.errors.Fault(source, 0, "fichier en UTF-16 : enregistrez-le en UTF-8");
                return;
            }
            if (lineNumber == 1 && line.starts_with(ByteOrderMark)) {
                line.remove_prefix(ByteOrderMark.size());
            }
            sink_.Line(source, lineNumber, line);
            break;
        case LineReader::Status::TooLong:
            io_.errors.Fault(source, lineNumber,
                             "ligne de plus de " + std::to_string(LineReader::LongestLine) +
                                 " caractères, ignorée");
            break;
        case LineReader::Status::Failed:
            io_.errors.Fault(source, 0, "lecture impossible : " + SystemFault(reader.Error()));
            return;
        case LineReader::Status::End:
            sink_.Boundary();
            return;
        }
    }
}

void InputReader::File(std::string_view path) {
    const int fd = platform::OpenForReading(std::string(path));
    if (fd < 0) {
        // Windows refuses a folder at the open, Linux at the first read: the
        // same message for both.
        const int error = errno;
        io_.errors.Fault(path, 0,
                         (error == EISDIR ? "lecture impossible : " : "ouverture impossible : ") +
                             SystemFault(error));
        return;
    }
    if (!sink_.TakesFile(path, fd)) {
        Descriptor(path, fd);
    }
    ::close(fd);
}

} // namespace twdecode
