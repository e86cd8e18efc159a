#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// The window's reading of seven raw-byte texts (byte 1 the frame length N,
// bytes 2 to 7 the frame, byte 7 first), as one JSON object for the page:
// {"longueur", "binaires" (the seven binary views), "bits_carte", "nbsc",
// "nbid", "maximum", "code_systeme", "numero_carte", "piste"}. `NBSC` is the
// system code's share of the N - 2 data bits; none, or one outside 0 to
// N - 2, gives the window's default split, (N - 2) / 2 and the rest. A text
// that is no whole number, or a byte above 255, gives {"erreur", "octet"}
// with the window's own message and the byte's place (1 to 7).
std::string SevenBytesJson(const std::array<std::string_view, 7>& texts, std::optional<int> NBSC);

} // namespace web
