// The waves' object kinds: wave_1 is the fight; the others are waves that
// nothing plays.
#pragma once

#include "waves/wave_1.h"
#include "waves/wave_a.h"
#include "waves/wave_test.h"
