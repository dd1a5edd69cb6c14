#include "attacks/spawn_manager.h"

#include "framework/global.h"

namespace halvir {

void ASM_Update() {
    // Nothing registers processes yet: the attacks that spawn through the
    // manager arrive with it, and until then its list stays empty.
}

}  // namespace halvir
