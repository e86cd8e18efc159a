// The engine of the browser page: twdecode's whole program, run in memory
// once per answer, and the window's reading of seven bytes. The page's
// script (EngineInterface.js) writes the inputs into the in-memory file
// system, calls these functions and reads the answers back.
#include "SevenBytes.h"
#include "jobs/ProgramRun.h"
#include "options/HelpText.h"

#include <array>
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Where one run's standard input, output and error live; the page reads the
// last two back after the run.
constexpr const char* InputPath = "/.entree";
constexpr const char* OutputPath = "/.sortie";
constexpr const char* ErrorPath = "/.erreurs";

// Arguments arrive as one block of UTF-8 texts, each ended by a NUL.
std::vector<const char*> Arguments(const char* packed, int size) {
    std::vector<const char*> arguments;
    for (int start = 0; start < size;) {
        arguments.push_back(packed + start);
        start += static_cast<int>(std::string_view(packed + start).size()) + 1;
    }
    return arguments;
}

// Standard input is the page's text when it gives one, else empty.
void SetStandardInput(bool given) {
    const int input = open(given ? InputPath : "/dev/null", O_RDONLY);
    if (input >= 0) {
        dup2(input, STDIN_FILENO);
        close(input);
    }
}

int Created(const char* path) {
    return open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
}

} // namespace

extern "C" {

// twdecode with these arguments; its exit status. Its output and faults are
// in OutputPath and ErrorPath afterwards. No user formats file is looked for:
// the page passes the site's file with --formats.
EMSCRIPTEN_KEEPALIVE int tw_run(const char* packedArguments, int size, int withInput) {
    const std::vector<const char*> arguments = Arguments(packedArguments, size);
    SetStandardInput(withInput != 0);
    const int out = Created(OutputPath);
    const int errors = Created(ErrorPath);
    const int status = twdecode::RunProgram(arguments, out, errors, {});
    close(out);
    close(errors);
    return status;
}

// The seven bytes as the window reads them (web::SevenBytesJson); `NBSC`
// below 0 asks for the default split. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tw_seven_bytes(const char* b1, const char* b2, const char* b3,
                                                const char* b4, const char* b5, const char* b6,
                                                const char* b7, int NBSC) {
    static std::string answer;
    const std::array<std::string_view, 7> texts{b1, b2, b3, b4, b5, b6, b7};
    answer = web::SevenBytesJson(texts, NBSC < 0 ? std::nullopt : std::optional<int>(NBSC));
    return answer.c_str();
}

// "twdecode 1.0\n".
EMSCRIPTEN_KEEPALIVE const char* tw_version() {
    return twdecode::VersionText().data();
}
}
