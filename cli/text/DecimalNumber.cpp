#include "text/DecimalNumber.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace twdecode {

#if defined(__cpp_lib_to_chars)

std::size_t ReadDecimal(std::string_view text, double& value) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? static_cast<std::size_t>(stop - text.data()) : 0;
}

#else

namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// strtod reads more than from_chars: a leading space or "+", and hex after
// "0x". The first two are refused; of "0x…" only the 0 is a number.
std::string_view Readable(std::string_view text) {
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    if (text.size() <= sign || !(Digit(text[sign]) || text[sign] == '.' || text[sign] == 'i' ||
                                 text[sign] == 'I' || text[sign] == 'n' || text[sign] == 'N')) {
        return {};
    }
    if (text.size() > sign + 1 && text[sign] == '0' &&
        (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
        return text.substr(0, sign + 1);
    }
    return text;
}

} // namespace

// The engine runs in the "C" locale, whose decimal point strtod reads.
std::size_t ReadDecimal(std::string_view text, double& value) {
    const std::string copy(Readable(text));
    if (copy.empty()) {
        return 0;
    }
    char* stop = nullptr;
    const double read = std::strtod(copy.c_str(), &stop);
    const auto taken = static_cast<std::size_t>(stop - copy.c_str());
    if (taken > 0) {
        value = read;
    }
    return taken;
}

#endif

} // namespace twdecode
