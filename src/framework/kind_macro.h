// HALVIR_KIND(NAME) declares an object kind that has no behaviour yet: an
// Instance under the game's name, so that tables and factories can name it
// before its own file gives it fields and handlers.
#pragma once

#include <string_view>

#include "engine/instance.h"

#define HALVIR_KIND(NAME)                                    \
    struct NAME : engine::Instance {                         \
        static constexpr std::string_view kind_name = #NAME; \
    }
