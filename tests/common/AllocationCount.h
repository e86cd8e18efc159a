#pragma once

#include <cstddef>

namespace testing_support {

// How many times the global operator new has run so far. A test program that
// links AllocationCount.cpp replaces operator new to count, so a test can tell
// whether a stretch of code allocates.
std::size_t AllocationsSoFar();

} // namespace testing_support
