// Placeholder bodies: the mixer is being written.
#include "engine/audio.h"

namespace engine {

double Sound::seconds() const { return double(frames()) / Mixer::rate; }
Mixer::Mixer(const Sounds& sounds) : sounds_(sounds) {}
SoundHandle Mixer::play(int, int, bool) { return no_sound; }
void Mixer::stop(std::int64_t) {}
void Mixer::stop_all() {}
void Mixer::pause(std::int64_t) {}
void Mixer::resume(std::int64_t) {}
void Mixer::pause_all() {}
void Mixer::resume_all() {}
bool Mixer::is_playing(std::int64_t) const { return false; }
bool Mixer::is_paused(std::int64_t) const { return false; }
void Mixer::set_gain(std::int64_t, double) {}
double Mixer::gain(SoundHandle) const { return 0; }
void Mixer::set_master_gain(double) {}
double Mixer::position(SoundHandle) const { return 0; }
void Mixer::set_position(SoundHandle, double) {}
int Mixer::playing_count() const { return 0; }
void Mixer::mix(float*, int) {}
void Mixer::advance(int) {}
std::vector<std::string> Mixer::take_started() { return {}; }

}  // namespace engine
