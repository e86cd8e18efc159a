// twdecode: checks, decodes and encodes card reads from the command line.
#include "jobs/ProgramRun.h"
#include "platform/Console.h"

#include <cstddef>
#include <span>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace twdecode;
    platform::PrepareStandardStreams();
    return RunProgram(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)),
                      STDOUT_FILENO, STDERR_FILENO, FormatFileEnvironment::OfProcess());
}
