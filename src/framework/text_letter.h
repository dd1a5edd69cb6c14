// Text_Letter: one glyph as an object of its own; nothing makes it.
#pragma once

#include "framework/kind_macro.h"

namespace halvir {

HALVIR_KIND(Text_Letter);

}  // namespace halvir
