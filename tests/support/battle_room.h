// A bare battle room for suites that drive the battle's kinds by hand: the
// records fresh, the game's pictures (and sounds when asked) loaded, a room
// with the battle's four layers started, and global.Layer naming them; and
// the soul placed in it as the battle room makes it.
#pragma once

#include "assets/catalogue.h"
#include "battle/soul.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/layer.h"
#include "framework/object.h"

namespace test {

inline void start_battle_room(engine::Engine& eng, bool with_sounds) {
    halvir::global = halvir::Global{};
    halvir::add_sprites(eng);
    if (with_sounds) halvir::add_sounds(eng);
    eng.world.add_room({.name = "test_battle",
                        .layers = {{"Top", -100}, {"Player", 0}, {"Bullet", 10}, {"Arena", 20}}});
    eng.world.start();
    halvir::global.Layer = halvir::layer_record();
}

inline halvir::battle_Soul& place_soul(double x, double y) {
    auto* s = halvir::instance_as<halvir::battle_Soul>(
        halvir::NewBattle(engine::kind_of<halvir::battle_Soul>(), {x, y}, halvir::global.Layer.Player));
    halvir::global.battle_soul = s->id();
    return *s;
}

}  // namespace test
