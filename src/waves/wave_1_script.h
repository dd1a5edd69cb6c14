// What the sections of wave_1's timeline share: finding what a slot holds
// (nothing once it has died), additive tweens of a named field with the
// timeline's curve codes, the named sounds, the soul's position and aims at
// it, cannons from off screen, the clear of every bone, and the camera, arena and enemy that events
// reach into. Depends on the engine's world, the additive animations and the
// battle's kinds; holds no state of its own.
#pragma once

#include <span>
#include <string_view>

#include "engine/engine.h"
#include "engine/instance.h"
#include "framework/vector.h"

namespace halvir {

struct battle_Arena;
struct enemy_0;
struct System_Camera;

namespace script {

// The live instance a slot holds, as its kind; nullptr when it is gone (or
// never was): events skip a dead slot and the run goes on.
template <class T>
T* live(engine::InstanceId id) {
    return engine::current().world.find_as<T>(id);
}

// An additive tween of `field` of the instance to `value` with curve `curve`
// over `frames` frames; `p` is the curve parameter of codes 9 and 10. A dead
// instance gets none.
void Tween(engine::InstanceId target, std::string_view field, double value, int curve,
           double frames, double p = 0);
// The same for every live instance of the list, in order.
void Tween(std::span<const engine::InstanceId> targets, std::string_view field, double value,
           int curve, double frames);

// A cannon gliding in from off screen (999, 999, 360) to (x, y), turned
// `angle`, in colour code `colour` (the fight's purple unless given).
void Cannon(double x, double y, double angle, double shoot, double stay, const Vector2& scale,
            double colour = 7);

// Plays the named sound once.
void Sound(std::string_view name);

Vector2 Soul_Position();
// Degrees, counterclockwise, screen y down, from (x, y) toward (tx, ty).
double Direction(double x, double y, double tx, double ty);
// The target angle of a cannon or thorn at (x, y) that fires at (tx, ty).
double Aim(double x, double y, double tx, double ty);

// Destroys every bone body and end cap (anchors and riders go with their
// bones).
void Clear_Bones();

System_Camera* Camera();
battle_Arena* Main_Arena();
enemy_0* Enemy_0();

}  // namespace script
}  // namespace halvir
