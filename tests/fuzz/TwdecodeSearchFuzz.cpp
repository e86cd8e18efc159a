// Log lines searched for a read (--chercher): no crash, no undefined
// behaviour; a read found is a word of the line with its context around it,
// reads back as the same frame in every form and is written as valid UTF-8,
// TSV and JSON; a line without a read is no fault.

#include "TwdecodeChecks.h"

namespace {

using fuzzing::Require;
using namespace twdecode;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzzing::TextOf(data, size);
    CardRead read;
    std::string fault;
    switch (ParseLine(line, ReadSettings{Job::Wiegand, true, std::nullopt}, read, fault)) {
    case LineKind::Read: {
        // The read lies between its context before and after.
        const char* const end = read.input.data() + read.input.size();
        Require(read.contextBefore.empty() ||
                read.contextBefore.data() + read.contextBefore.size() <= read.input.data());
        Require(read.contextAfter.empty() || read.contextAfter.data() >= end);
        fuzzing::CheckRead(read, line);
        break;
    }
    case LineKind::Invalid:
        Require(!fault.empty() && fuzzing::IsUtf8(fault));
        break;
    case LineKind::NoRead:
    case LineKind::Skipped:
        break;
    }
    return 0;
}
