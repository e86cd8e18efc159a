#include "deduction/SteadyRuns.h"

namespace twdecode {

std::vector<decoding::BitConstraint> SteadyRuns(const std::vector<SteadyBit>& steady) {
    std::vector<decoding::BitConstraint> runs;
    for (const SteadyBit& bit : steady) {
        if (runs.empty() || runs.back().positions.back().last + 1 != bit.position) {
            runs.push_back({{{bit.position, bit.position}}, {}});
        }
        runs.back().positions.back().last = bit.position;
        runs.back().bits += bit.one ? '1' : '0';
    }
    return runs;
}

} // namespace twdecode
