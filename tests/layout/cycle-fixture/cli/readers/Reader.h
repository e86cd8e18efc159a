#pragma once
// A reader that borrows a writer's helper: the include that closes the cycle.
#include "writers/Quoting.h"
