// Every object kind of the attacks, for the main loop's tables, the kind
// order and the makers. Each kind lives in its own header.
#pragma once

#include "attacks/beam_cannon.h"
#include "attacks/blade.h"
#include "attacks/bone.h"
#include "attacks/bone_thorn.h"
#include "attacks/bone_wall.h"
#include "attacks/bullet_bullet.h"
#include "attacks/spear.h"
#include "attacks/thorn.h"
