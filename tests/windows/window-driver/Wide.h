#pragma once

#include <string>
#include <string_view>

// The table and the driver's messages are UTF-8; Windows speaks UTF-16.
std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);
