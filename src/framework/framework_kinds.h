// Every object kind of the framework, for the tables that name them all
// (the main loop's rows, the kind numbering).
#pragma once

#include "framework/System_Camera.h"
#include "framework/System_Effect.h"
#include "framework/dialog.h"
#include "framework/overlays.h"
#include "framework/text_box.h"
#include "framework/text_letter.h"
