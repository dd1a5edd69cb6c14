#include "framework/dialog.h"

namespace halvir {

void Dialog_Update() {
    // No speech bubble exists before the text engine makes them.
}

}  // namespace halvir
