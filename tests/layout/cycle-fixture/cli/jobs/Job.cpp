// Above both: no part of the cycle.
#include "readers/Reader.h"
#include "writers/Quoting.h"
