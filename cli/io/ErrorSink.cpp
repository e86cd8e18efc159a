#include "io/ErrorSink.h"

#include "io/OutputBuffer.h"
#include "text/Utf8Text.h"

#include <unistd.h>

namespace twdecode {

namespace {

constexpr std::string_view Prefix = "twdecode : ";

} // namespace

std::string ErrorLine(std::string_view message) {
    std::string line(Prefix);
    line.append(message).append("\n");
    return line;
}

ErrorSink::ErrorSink(int fd, OutputBuffer* shownFirst) : fd_(fd), shownFirst_(shownFirst) {
}

void ErrorSink::Write(std::string_view text) const {
    // A failed write to standard error has nowhere left to be reported.
    [[maybe_unused]] const ssize_t ignored = ::write(fd_, text.data(), text.size());
}

void ErrorSink::Said() {
    ++faults_;
    if (shownFirst_ != nullptr) {
        shownFirst_->Flush();
    }
}

void ErrorSink::Fault(std::string_view message) {
    Said();
    Write(ErrorLine(message));
}

void ErrorSink::Fault(std::string_view source, std::uint64_t line, std::string_view message) {
    Said();
    WriteAbout(source, line, message);
}

void ErrorSink::Tell(std::string_view source, std::uint64_t line, std::string_view message) {
    if (shownFirst_ != nullptr) {
        shownFirst_->Flush();
    }
    WriteAbout(source, line, message);
}

void ErrorSink::WriteAbout(std::string_view source, std::uint64_t line, std::string_view message) {
    line_.assign(EscapedUtf8(source));
    if (line > 0) {
        line_.append(":").append(std::to_string(line));
    }
    line_.append(": ").append(message);
    Write(ErrorLine(line_));
}

void ErrorSink::UsageFault(std::string_view message) {
    Fault(std::string(message) + "\nEssayez « twdecode --help ».");
}

void ErrorSink::Tell(std::string_view message) {
    Write(ErrorLine(message));
}

void ErrorSink::Prompt(std::string_view text) {
    Write(text);
}

} // namespace twdecode
