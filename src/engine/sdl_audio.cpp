// The SDL audio device behind engine::AudioDevice. We ask for exactly the
// mixer's format and allow SDL no changes, so SDL converts for devices that
// differ and our callback always fills float32 stereo at Mixer::rate.
// Depends on SDL2, the mixer and the debug log. The callback runs on SDL's
// audio thread and only calls Mixer::mix, which locks and never allocates.
#include "engine/sdl_audio.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/audio.h"
#include "engine/sinks.h"

namespace engine {

namespace {

// About 21 ms at 48 kHz: short enough for hits to land on time, long enough
// that a busy desktop does not starve the device.
constexpr Uint16 buffer_frames = 1024;
constexpr int channels = 2;

void fill(void* userdata, Uint8* stream, int bytes) {
    constexpr int frame_bytes = channels * int(sizeof(float));
    const int frames = bytes / frame_bytes;
    static_cast<Mixer*>(userdata)->mix(reinterpret_cast<float*>(stream), frames);
    // SDL's buffers hold whole frames; should one not, the rest is silence.
    std::memset(stream + frames * frame_bytes, 0, std::size_t(bytes - frames * frame_bytes));
}

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debug_log(std::string("audio: no sound (") + SDL_GetError() + "), running silent");
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::rate;
    want.format = AUDIO_F32SYS;
    want.channels = channels;
    want.samples = buffer_frames;
    want.callback = fill;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        debug_log(std::string("audio: no device (") + SDL_GetError() + "), running silent");
        return;
    }
    SDL_PauseAudioDevice(device_, 0);  // devices open paused
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        // Closing waits for a running callback, so the mixer is free after this.
        SDL_PauseAudioDevice(device_, 1);
        SDL_CloseAudioDevice(device_);
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::frame() {
    if (!is_open()) mixer_.advance_frame();
}

}  // namespace engine
