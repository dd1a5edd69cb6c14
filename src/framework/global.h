// The game's global records and lists in one object, so that code reads
// `global.TweenData_maplist` as the game writes it. Every subsystem adds its
// global records and lists here as plain members. Nothing here has behaviour.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/anim.h"
#include "framework/tween.h"

namespace halvir {

struct Global {
    // Additive animation records (anim.h): they outlive room changes; the
    // game restart drops them with AnimClear.
    AnimList TweenData_maplist;

    // The tween engine (tween.h). Both are empty while the engine is freed:
    // before the first Anim_Init and after Anim_Uninit.
    std::optional<std::vector<TweenId>> _zul_anim_list;                   // step order
    std::optional<std::unordered_map<TweenId, TweenRecord>> _zul_anim_data;  // records by id
    TweenId _zul_anim_id = engine::first_tween_id;                        // the next id
};

inline Global global;

}  // namespace halvir
