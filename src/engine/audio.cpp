// The mixer's plays: starting them on a limited set of voices, naming them by
// sound or by handle, and running them forward sample frame by sample frame.
// mix() and advance() share one loop, so the null device and the SDL
// callback move plays identically and finish them on the same sample.
// Depends on the sound table and the debug log (missing sounds). Does not
// resample or convert: sounds are made at Mixer::rate, in mono or stereo.
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// A sound we can play: a known layout and at least one sample frame.
const Sound* playable(const Sounds& sounds, int index) {
    const Sound* s = sounds.get(index);
    if (!s || (!s->stream && s->channels != 1 && s->channels != 2) || s->frames() <= 0) return nullptr;
    return s;
}

// Gains come from the game's numbers: anything not a finite positive value
// is silence rather than noise or NaN in the output.
double clean_gain(double g) {
    return std::isfinite(g) && g > 0 ? g : 0;
}

// The device takes -1..1; a NaN sample would be a click at best.
float clamp_sample(float v) {
    if (v > 1) return 1;
    if (v < -1) return -1;
    return v == v ? v : 0;
}

}  // namespace

double Sound::seconds() const {
    return double(frames()) / Mixer::rate;
}

Mixer::Mixer(const Sounds& sounds) : sounds_(sounds) {
    voices_.reserve(voice_limit);
}

SoundHandle Mixer::play(int sound, int priority, bool loop) {
    // The table belongs to the game thread, as does this call.
    const Sound* s = playable(sounds_, sound);
    if (!s) {
        report_missing_asset("sound", sound);
        return no_sound;
    }
    std::lock_guard lock(mutex_);
    if (int(voices_.size()) >= voice_limit) {
        // The first of the lowest priority is the oldest of them.
        auto weakest = std::min_element(
            voices_.begin(), voices_.end(),
            [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
        if (weakest->priority > priority) return no_sound;
        voices_.erase(weakest);
    }
    Voice v;
    v.handle = next_handle_++;
    v.sound = sound;
    v.priority = priority;
    v.loop = loop;
    v.frame = frame_;
    voices_.push_back(v);
    if (int(started_.size()) < started_limit) started_.push_back(s->name);
    return v.handle;
}

SoundHandle Mixer::play_once_per_frame(int sound, int priority, bool loop) {
    {
        std::lock_guard lock(mutex_);
        auto same = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
            return v.sound == sound && v.frame == frame_ && v.loop == loop;
        });
        if (same != voices_.end()) return same->handle;
    }
    // Only the game thread starts plays, so none can slip in between.
    return play(sound, priority, loop);
}

void Mixer::end_frame() {
    std::lock_guard lock(mutex_);
    ++frame_;
}

template <class F>
void Mixer::for_each_named(std::int64_t sound_or_handle, F&& f) {
    const bool by_handle = is_sound_handle(sound_or_handle);
    for (Voice& v : voices_)
        if (by_handle ? v.handle == sound_or_handle : v.sound == sound_or_handle) f(v);
}

template <class F>
bool Mixer::any_named(std::int64_t sound_or_handle, F&& f) const {
    const bool by_handle = is_sound_handle(sound_or_handle);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return (by_handle ? v.handle == sound_or_handle : v.sound == sound_or_handle) && f(v);
    });
}

const Mixer::Voice* Mixer::find(SoundHandle handle) const {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.handle == handle; });
    return it == voices_.end() ? nullptr : &*it;
}

void Mixer::stop(std::int64_t sound_or_handle) {
    std::lock_guard lock(mutex_);
    const bool by_handle = is_sound_handle(sound_or_handle);
    std::erase_if(voices_, [&](const Voice& v) {
        return by_handle ? v.handle == sound_or_handle : v.sound == sound_or_handle;
    });
}

void Mixer::stop_all() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::pause(std::int64_t sound_or_handle) {
    std::lock_guard lock(mutex_);
    for_each_named(sound_or_handle, [](Voice& v) { v.paused = true; });
}

void Mixer::resume(std::int64_t sound_or_handle) {
    std::lock_guard lock(mutex_);
    for_each_named(sound_or_handle, [](Voice& v) { v.paused = false; });
}

void Mixer::pause_all() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.paused = true;
}

void Mixer::resume_all() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.paused = false;
}

bool Mixer::is_playing(std::int64_t sound_or_handle) const {
    std::lock_guard lock(mutex_);
    return any_named(sound_or_handle, [](const Voice& v) { return !v.paused; });
}

bool Mixer::is_paused(std::int64_t sound_or_handle) const {
    std::lock_guard lock(mutex_);
    return any_named(sound_or_handle, [](const Voice& v) { return v.paused; });
}

void Mixer::set_gain(std::int64_t sound_or_handle, double gain) {
    const double g = clean_gain(gain);
    std::lock_guard lock(mutex_);
    for_each_named(sound_or_handle, [g](Voice& v) { v.gain = g; });
}

double Mixer::gain(SoundHandle handle) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(handle);
    return v ? v->gain : 0;
}

void Mixer::set_master_gain(double gain) {
    const double g = clean_gain(gain);
    std::lock_guard lock(mutex_);
    master_gain_ = g;
}

double Mixer::position(SoundHandle handle) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(handle);
    return v ? double(v->position) / rate : 0;
}

void Mixer::set_position(SoundHandle handle, double seconds) {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(voices_.begin(), voices_.end(),
                              [&](const Voice& v) { return v.handle == handle; });
    const Sound* s = found != voices_.end() ? playable(sounds_, found->sound) : nullptr;
    if (!s) return;
    const std::int64_t length = s->frames();
    // Rounded, so a time read back from position() lands on the same frame.
    std::int64_t to = 0;
    if (seconds > 0) to = seconds * rate >= double(length) ? length : std::llround(seconds * rate);
    to = std::min(to, length);
    if (to != found->position) {
        // A paused play is silent: there is no old place to fade out of.
        found->fade_from = found->position;
        found->fade_left = found->paused ? 0 : seek_fade;
    }
    found->position = to;
}

int Mixer::playing_count() const {
    std::lock_guard lock(mutex_);
    return int(voices_.size());
}

void Mixer::add_frames(const Sound& s, std::int64_t from, int count, float g, float* out) {
    const std::int64_t length = s.frames();
    if (from >= length || count <= 0) return;
    count = int(std::min<std::int64_t>(count, length - from));
    if (s.stream) {
        // Rendered in pieces on the stack: the device's thread never allocates.
        constexpr int piece = 256;
        float buffer[2 * piece];
        for (int done = 0; done < count; done += piece) {
            const int k = std::min(piece, count - done);
            s.stream->render(from + done, k, buffer);
            for (int i = 0; i < 2 * k; ++i) out[2 * done + i] += buffer[i] * g;
        }
    } else if (s.channels == 1) {
        const float* in = s.samples.data() + from;
        for (int i = 0; i < count; ++i) {
            out[2 * i] += in[i] * g;
            out[2 * i + 1] += in[i] * g;
        }
    } else {
        const float* in = s.samples.data() + 2 * from;
        for (int i = 0; i < 2 * count; ++i) out[i] += in[i] * g;
    }
}

bool Mixer::run_voice(Voice& v, float* out, std::int64_t frames) const {
    const Sound* s = playable(sounds_, v.sound);
    if (!s) return false;  // the sound went away under the play
    if (v.paused) return true;
    const std::int64_t length = s->frames();
    const float g = float(v.gain * master_gain_);
    for (;;) {
        // Reaching the end finishes or wraps at once, so a play never rests there.
        if (v.position >= length) {
            if (!v.loop) return false;
            v.position = 0;
        }
        if (frames == 0) return true;
        std::int64_t n = std::min(frames, length - v.position);
        if (v.fade_left > 0) {
            // The crossfade after a seek: the old place fades out as the new one fades in.
            n = std::min<std::int64_t>(n, v.fade_left);
            if (out) {
                float old_part[2 * seek_fade] = {}, new_part[2 * seek_fade] = {};
                add_frames(*s, v.fade_from, int(n), g, old_part);
                add_frames(*s, v.position, int(n), g, new_part);
                for (int i = 0; i < int(n); ++i) {
                    const float w = float(v.fade_left - i) / seek_fade;  // the old place's share
                    out[2 * i] += old_part[2 * i] * w + new_part[2 * i] * (1 - w);
                    out[2 * i + 1] += old_part[2 * i + 1] * w + new_part[2 * i + 1] * (1 - w);
                }
                out += 2 * n;
            }
            v.fade_from += n;
            v.fade_left -= int(n);
        } else if (out) {
            add_frames(*s, v.position, int(n), g, out);  // n <= frames, an int
            out += 2 * n;
        }
        v.position += n;
        frames -= n;
    }
}

void Mixer::run(float* out, int frames) {
    if (frames <= 0) return;
    // Compacting by hand keeps the oldest-first order and allocates nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!run_voice(voices_[i], out, frames)) continue;
        if (kept != i) voices_[kept] = voices_[i];
        ++kept;
    }
    voices_.erase(voices_.begin() + std::ptrdiff_t(kept), voices_.end());
}

void Mixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + 2 * std::size_t(frames), 0.0f);
    std::lock_guard lock(mutex_);
    run(out, frames);
    for (std::size_t i = 0; i < 2 * std::size_t(frames); ++i) out[i] = clamp_sample(out[i]);
}

void Mixer::advance(int frames) {
    std::lock_guard lock(mutex_);
    run(nullptr, frames);
}

std::vector<std::string> Mixer::take_started() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.swap(started_);
    return names;
}

}  // namespace engine
