// Text: the text box that types out one marked-up string.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(Text);

}  // namespace halvir
