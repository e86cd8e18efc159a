#include "options/NearestOption.h"

#include "options/OptionTable.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace twdecode {

namespace {

// Slips between two names: a character inserted, deleted or replaced, or two
// neighbours swapped, each counting one (optimal string alignment).
std::size_t Slips(std::string_view a, std::string_view b) {
    const std::size_t columns = b.size() + 1;
    std::vector<std::size_t> cost((a.size() + 1) * columns);
    const auto at = [&cost, columns](std::size_t i, std::size_t j) -> std::size_t& {
        return cost[i * columns + j];
    };
    for (std::size_t i = 0; i <= a.size(); ++i) {
        at(i, 0) = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        at(0, j) = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replaced = at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1);
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, replaced});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(a.size(), b.size());
}

// Short names differ from each other by little: allow one slip below this
// length (dashes included), two from it.
constexpr std::size_t TwoSlipsFrom = 7;
// Names far longer than any option are not compared at all.
constexpr std::size_t LongestCompared = 64;

} // namespace

std::string_view NearestOption(std::string_view typed) {
    if (!typed.starts_with("--") || typed.size() > LongestCompared) {
        return {};
    }
    const std::size_t allowed = typed.size() < TwoSlipsFrom ? 1 : 2;
    std::string_view nearest;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const OptionDeclaration& option : OptionDeclarations()) {
        for (const std::string_view name : {option.longName, option.alias}) {
            if (name.empty()) {
                continue;
            }
            if (const std::size_t slips = Slips(typed, name); slips <= allowed && slips < fewest) {
                nearest = name;
                fewest = slips;
            }
        }
    }
    return nearest;
}

} // namespace twdecode
