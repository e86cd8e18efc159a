#include "output/TextLabel.h"

namespace twdecode {

namespace {

constexpr std::size_t LabelWidth = 21;

// Columns a UTF-8 text takes: every byte that does not continue a character.
std::size_t Columns(std::string_view text) {
    std::size_t columns = 0;
    for (const char c : text) {
        columns += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return columns;
}

} // namespace

void PutLabel(OutputBuffer& out, std::string_view label) {
    out.Put("  ");
    out.Put(label);
    for (std::size_t column = Columns(label); column < LabelWidth; ++column) {
        out.Put(' ');
    }
}

} // namespace twdecode
