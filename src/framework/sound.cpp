// Sound helpers on the engine's mixer. AudioFPS reads anim_timer through the
// caller's variable table, so any kind that publishes one can use it.
#include "framework/sound.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/numbers.h"

namespace halvir {

engine::SoundHandle PlaySound(int sound, int priority, bool loop) {
    return engine::current().audio.play(sound, priority, loop);
}

engine::SoundHandle PlaySound_Once(int sound, int priority, bool loop) {
    return engine::current().audio.play_once_per_frame(sound, priority, loop);
}

void StopSound(std::int64_t sound_or_handle) { engine::current().audio.stop(sound_or_handle); }

void AudioFPS(std::int64_t handle, double /*ignored*/, double fps) {
    engine::Engine& eng = engine::current();
    // No frame rate, no target: never divide by it.
    if (!(fps > 0) || !std::isfinite(fps) || !engine::is_sound_handle(handle)) return;
    engine::Instance* self = eng.world.self();
    if (!self) return;
    const engine::Var timer = self->var("anim_timer");
    if (!timer) return;
    if (!eng.audio.is_playing(handle)) return;
    const double target = timer.get() / fps;
    if (engine::fge(std::fabs(eng.audio.position(handle) - target), 0.01)) eng.audio.set_position(handle, target);
}

}  // namespace halvir
