#include "input/SearchHint.h"

#include "input/ReadParser.h"
#include "text/Utf8Text.h"

namespace twdecode {

void SearchHint::AddTo(std::string& fault, std::string_view line, const ReadSettings& settings) {
    if (given_ || settings.searchLines || settings.job != Job::Wiegand) {
        return;
    }
    ReadSettings searching = settings;
    searching.searchLines = true;
    CardRead read;
    std::string ignored;
    if (ParseLine(line, searching, read, ignored) != LineKind::Read) {
        return;
    }
    given_ = true;
    fault += " ; une ligne de journal ? avec --chercher, twdecode y lit " + QuotedInput(read.input);
}

} // namespace twdecode
