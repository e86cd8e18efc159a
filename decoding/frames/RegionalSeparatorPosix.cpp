#include "decoding/frames/RegionalSeparator.h"

#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <type_traits>

namespace decoding {

namespace {

using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)>;

} // namespace

// A locale object of its own, so the global locale (which the window sets from
// the environment too) is neither read nor changed.
std::string ReadRegionalDecimalSeparator() {
    const LocaleHandle numeric(newlocale(LC_NUMERIC_MASK, "", locale_t{}), &freelocale);
    if (!numeric) {
        return ".";
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric.get());
    return (radix != nullptr && *radix != '\0') ? radix : ".";
}

} // namespace decoding
