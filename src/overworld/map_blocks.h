// The map room's two plain blocks: Wall, a 50 by 50 collision block from its
// top-left corner that the body cannot enter (scaled, it blocks more), and
// Area, the zone that leads to the battle once the body stands wholly inside
// it. Both show half transparent. Depends on the sprites "spr_ow_wall" and
// "spr_ow_area". Does not test anything itself: the body does.
#pragma once

#include <string_view>

#include "engine/instance.h"

namespace halvir {

struct Wall : engine::Instance {
    static constexpr std::string_view kind_name = "Wall";
    void on_create() override;
};

struct Area : engine::Instance {
    static constexpr std::string_view kind_name = "Area";
    void on_create() override;
};

// The size of a Wall at scale 1.
inline constexpr double wall_size = 50;

}  // namespace halvir
