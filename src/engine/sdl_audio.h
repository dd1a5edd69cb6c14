// The SDL audio device: opens the default output at the mixer's rate in
// 32-bit float stereo and lets SDL's audio thread pull mixed samples from the
// Mixer. Without a device (no sound card, a build machine) the game runs
// silent, and frame() then stands in for the device so the music clock
// still moves by 1/60 s per game frame. This header needs no SDL, so the
// window backend includes it like any other; the window loop owns one.
// Does not mix, resample or own the mixer.
#pragma once

#include <cstdint>

namespace engine {

class Mixer;

class AudioDevice {
public:
    // Opens and starts the device, or logs one line and stays closed.
    // Create it after SDL itself is up and destroy it before SDL_Quit.
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool is_open() const { return device_ != 0; }
    // Once per game frame: advances the mixer by one frame when there is no
    // device to do it.
    void frame();

private:
    Mixer& mixer_;
    std::uint32_t device_ = 0;  // SDL's device id; 0 when closed
    bool subsystem_ = false;    // we started SDL's audio subsystem
};

}  // namespace engine
