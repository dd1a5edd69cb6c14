// The headers of the battle's object kinds that the main loop's tables and
// the factories name, gathered in one place.
#pragma once

#include "battle/System_UI.h"
#include "battle/attack_bar.h"
#include "battle/death.h"
#include "battle/soul.h"
#include "battle/soul_1.h"
#include "battle/soul_extras.h"

