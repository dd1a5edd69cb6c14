// The waves' object kinds whose behaviour arrives with their own files:
// wave_1 is the fight; the others are waves that nothing plays.
#pragma once

#include "framework/kind_macro.h"
#include "waves/wave_1.h"

namespace halvir {

HALVIR_KIND(wave_a);     // an older wave
HALVIR_KIND(wave_test);  // a test wave
HALVIR_KIND(wave_awa);   // another test wave

}  // namespace halvir
