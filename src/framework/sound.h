// Playing and stopping sound assets for the game's objects, and keeping a
// play in step with the calling object's animation timer. Sounds are the
// engine's sound indices; a play is named by its handle. Depends on the
// engine's mixer and world. Does not pick sounds or own music: the callers
// and the wave do.
#pragma once

#include <cstdint>

#include "engine/audio.h"

namespace halvir {

// A new play of the sound (earlier plays go on); its handle, or
// engine::no_sound when nothing started.
engine::SoundHandle PlaySound(int sound, int priority = 0, bool loop = false);

// For a sound that many objects may start in the same frame (walls striking
// together, the shield blocking several kinds): the first start in a frame
// plays and the others get its handle, so they sound as one voice.
engine::SoundHandle PlaySound_Once(int sound, int priority = 0, bool loop = false);

// A sound index stops every play of it; a handle stops that play.
void StopSound(std::int64_t sound_or_handle);

// Moves a playing play to the calling object's anim_timer / fps seconds when
// it is 0.01 s or more away from there. The second argument is ignored.
// Does nothing for a sound index (the mixer seeks plays, not sounds), with
// no caller, a caller without anim_timer, or fps <= 0.
void AudioFPS(std::int64_t handle, double ignored = 0, double fps = 60);

}  // namespace halvir
