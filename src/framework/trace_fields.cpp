/*
 * Gives the engine's trace a set of named callbacks that read the game's state when they are
 * called, not when they are registered. Plain values come straight from the global records.
 * Positions and sizes go through helpers that look the instance up by id on each call and give an
 * empty value when it is gone. Counts per kind pass through name_counts, which turns kind ids into
 * names.
 */
#include "framework/trace_fields.h"

#include <functional>
#include <string>

#include "attacks/bullet_protocol.h"
#include "battle/arena.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "overworld/ow_player.h"
#include "waves/wave_1.h"

namespace halvir {

namespace {

// A built-in field of an instance that may be gone.
engine::TraceValue instance_field(engine::InstanceId id, double engine::Instance::*field) {
    const engine::Instance* inst = engine::current().world.find(id);
    if (!inst) return {};
    return inst->*field;
}

// Arena_Width and Arena_Height belong to battle_Arena, so this lookup must be typed; the arena's x
// and y can go through instance_field.
engine::TraceValue arena_field(double battle_Arena::*field) {
    const auto* arena = engine::current().world.find_as<battle_Arena>(global.MainArena);
    if (!arena) return {};
    return arena->*field;
}

// Entries follow the order of the kind ids, not of the names. Zero counts are dropped, and a kind
// without registered info appears under its number.
engine::TraceCounts name_counts(const std::map<engine::KindId, int>& counts) {
    engine::TraceCounts out;
    for (const auto& [kind, n] : counts) {
        if (n == 0) continue;
        const engine::KindInfo* info = engine::kinds().info(kind);
        out.emplace_back(info ? info->name : std::to_string(kind), n);
    }
    return out;
}

}  // namespace

// The parameter hides the namespace of the same name, yet engine::Trace still resolves, because
// lookup before "::" ignores variables. Callbacks that capture engine by reference need it alive
// whenever they run.
void add_trace_fields(engine::Engine& engine) {
    engine::Trace& t = engine.trace;
    t.add("Global_Timer", [] { return global.Global_Timer; });
    t.add("State.Now", [] { return global.State.Now; });
    t.add("Wave.Phase", [] { return global.Wave.Phase; });
    t.add("Wave.Count", [] { return global.Wave.Count; });
    t.add("Wave.Timer", [] { return global.Wave.Timer; });
    t.add("Player.MaxHP", [] { return global.Player.MaxHP; });
    t.add("Player.HP", [] { return global.Player.HP; });
    t.add("Player.KR", [] { return global.Player.KR; });
    t.add("Items", [] { return static_cast<double>(global.Player.Item.Name.size()); });
    t.add("Enemies", [] { return static_cast<double>(global.Enemy.size()); });
    t.add("Soul.Mode", [] { return global.Soul.Mode; });
    t.add("soul.x", [] { return instance_field(global.battle_soul, &engine::Instance::x); });
    t.add("soul.y", [] { return instance_field(global.battle_soul, &engine::Instance::y); });
    t.add("arena.x", [] { return instance_field(global.MainArena, &engine::Instance::x); });
    t.add("arena.y", [] { return instance_field(global.MainArena, &engine::Instance::y); });
    t.add("Arena_Width", [] { return arena_field(&battle_Arena::Arena_Width); });
    t.add("Arena_Height", [] { return arena_field(&battle_Arena::Arena_Height); });
    // ow_body() is asked on every call, so no pointer to the body is held between frames.
    t.add("ow.x", [] { return instance_field(id_of(ow_body()), &engine::Instance::x); });
    t.add("ow.y", [] { return instance_field(id_of(ow_body()), &engine::Instance::y); });
    t.add("instances", [&engine] {
        // A fresh map for each call, so the counts describe the present moment; a kind with no
        // live instance gets no entry.
        std::map<engine::KindId, int> live;
        engine.world.each([&](engine::Instance& inst) { ++live[inst.kind()]; });
        return name_counts(live);
    });
    t.add("created", [&engine] { return name_counts(engine.world.take_created_counts()); });
    t.add("sounds", [&engine] { return engine::TraceList(engine.audio.take_started()); });
    // The first bullet, in creation order, touching the soul's hurt box:
    // "kind code", or left out.
    t.add("touch", []() -> engine::TraceValue {
        std::string touch = First_Bullet_Touching_Soul_Text();
        // No touching bullet is reported as an empty value, not as empty text. The explicit return
        // type lets both returns convert to TraceValue.
        if (touch.empty()) return {};
        return touch;
    });
    // The fight's timeline frame, while the wave runs.
    t.add("wave_1.timer", [&engine]() -> engine::TraceValue {
        const engine::Instance* wave = engine.world.first(engine::kind_of<wave_1>());
        if (!wave) return {};
        // The cast relies on the lookup above having asked for the kind of wave_1.
        return static_cast<const wave_1*>(wave)->timer;
    });
}

}  // namespace halvir
