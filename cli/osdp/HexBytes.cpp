#include "osdp/HexBytes.h"

#include "text/Utf8Text.h"

namespace twdecode {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '-' || c == ':' || c == ',' || c == '\r';
}

// One run of digits between separators: a single digit is a byte of its
// own ("0" for 00), as some tools print them; otherwise pairs.
bool ReadRun(std::string_view run, std::vector<std::uint8_t>& bytes, std::string& fault) {
    if (run.size() > 2 && (run.starts_with("0x") || run.starts_with("0X"))) {
        run.remove_prefix(2);
    }
    for (const char c : run) {
        if (HexValue(c) < 0) {
            fault = "caractère inattendu dans un paquet en hexadécimal : " +
                    EscapedUtf8(std::string_view(&c, 1));
            return false;
        }
    }
    if (run.size() == 1) {
        bytes.push_back(static_cast<std::uint8_t>(HexValue(run[0])));
        return true;
    }
    if (run.size() % 2 != 0) {
        fault = "nombre impair de chiffres hexadécimaux : " + EscapedUtf8(run);
        return false;
    }
    for (std::size_t i = 0; i < run.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(HexValue(run[i]) * 16 + HexValue(run[i + 1])));
    }
    return true;
}

} // namespace

bool ReadHexBytes(std::string_view text, std::vector<std::uint8_t>& bytes, std::string& fault) {
    bytes.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSeparator(text[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        if (end > at && !ReadRun(text.substr(at, end - at), bytes, fault)) {
            return false;
        }
        at = end;
    }
    return true;
}

} // namespace twdecode
