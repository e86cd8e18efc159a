#pragma once
#include "readers/Reader.h"
