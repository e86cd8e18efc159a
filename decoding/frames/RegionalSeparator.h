#pragma once

#include <string>

namespace decoding {

// The decimal separator of the user's regional settings, asked of the system
// each call: the numeric locale named by the environment (LC_ALL, LC_NUMERIC,
// LANG) on POSIX, the user's locale on Windows; "." when none is usable. One
// implementation per system (RegionalSeparatorPosix.cpp,
// RegionalSeparatorWindows.cpp), chosen at build time.
std::string ReadRegionalDecimalSeparator();

} // namespace decoding
