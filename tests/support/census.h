// A census of the fight: the real game run through the headless runner
// with the soul kept alive (it may not die, so the whole timeline plays),
// and its trace read back by the wave's timeline frame: which kinds were
// made and which sounds started on each frame. What a wave made is counted
// from what the game created (the trace's "created" field, kept by the
// engine), not from hooks in the makers: a maker's call shows as the kind it
// makes (a bone body, a point anchor, a cannon, a wall...). Suites ask for
// counts over frame ranges, or for the first frame, the last frame and the
// number of frames of a periodic event.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "framework/game_start.h"
#include "framework/global.h"
#include "support/data_dir.h"
#include "support/headless_run.h"

namespace test {

// One frame of the trace, from the battle's wave on.
struct CensusFrame {
    double timer = 0;                    // the wave's timeline frame
    std::map<std::string, int> created;  // instances made this frame, by kind
    std::vector<std::string> sounds;     // sounds started this frame, in order
    std::string line;                    // the whole trace line
};

// Where a periodic event fell: the first and last frame it made something
// on, the number of such frames and how many it made in all; first and last
// are -1 when it never did.
struct CensusEvent {
    double first = -1, last = -1;
    int frames = 0;
    int made = 0;
    bool operator==(const CensusEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CensusEvent& e) {
    return out << "{first " << e.first << ", last " << e.last << ", frames " << e.frames
               << ", made " << e.made << "}";
}

class Census {
  public:
    // The trace's lines; frames before the wave runs are left out.
    static Census read(const std::filesystem::path& trace) {
        Census c;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            const std::string timer = raw(line, "wave_1.timer");
            if (timer.empty()) continue;
            CensusFrame f;
            f.timer = std::stod(timer);
            f.created = counts(raw(line, "created"));
            f.sounds = strings(raw(line, "sounds"));
            f.line = std::move(line);
            c.frames_.push_back(std::move(f));
        }
        return c;
    }

    const std::vector<CensusFrame>& frames() const { return frames_; }
    // The frame whose timer is t, or nullptr.
    const CensusFrame* at(double t) const {
        // The timeline counts from 1 a frame at a time, unless a run jumps it.
        const auto guess = static_cast<std::size_t>(t - 1);
        if (t >= 1 && guess < frames_.size() && frames_[guess].timer == t) return &frames_[guess];
        for (const CensusFrame& f : frames_)
            if (f.timer == t) return &f;
        return nullptr;
    }

    // Instances of `kind` made in the timeline frames from..to.
    int made(std::string_view kind, double from, double to) const {
        return created(kind, from, to).made;
    }
    // The frames in from..to on which `kind` was made.
    CensusEvent created(std::string_view kind, double from, double to) const {
        return collect(from, to, [&](const CensusFrame& f) {
            auto it = f.created.find(std::string(kind));
            return it == f.created.end() ? 0 : it->second;
        });
    }
    // The frames in from..to on which `sound` started.
    CensusEvent sounded(std::string_view sound, double from, double to) const {
        return collect(from, to, [&](const CensusFrame& f) {
            int n = 0;
            for (const std::string& s : f.sounds) n += s == sound;
            return n;
        });
    }

    // A numeric field of the trace line of frame t; NaN when absent.
    double number(double t, std::string_view field) const {
        const CensusFrame* f = at(t);
        const std::string v = f ? raw(f->line, field) : "";
        return v.empty() ? std::nan("") : std::stod(v);
    }

  private:
    template <class Count>
    CensusEvent collect(double from, double to, Count count) const {
        CensusEvent e;
        for (const CensusFrame& f : frames_) {
            if (f.timer < from || f.timer > to) continue;
            const int n = count(f);
            if (n == 0) continue;
            if (e.first < 0) e.first = f.timer;
            e.last = f.timer;
            ++e.frames;
            e.made += n;
        }
        return e;
    }

    // The value of "name": as written (an object, a list, a number, a
    // string without its quotes); "" when absent. Our trace has no nesting
    // inside objects or lists and no escaped quotes in kind or sound names.
    static std::string raw(const std::string& line, std::string_view name) {
        const std::string key = "\"" + std::string(name) + "\":";
        const auto at = line.find(key);
        if (at == std::string::npos) return "";
        std::size_t i = at + key.size();
        if (i >= line.size()) return "";
        if (line[i] == '"') {
            const auto end = line.find('"', i + 1);
            return line.substr(i + 1, end - i - 1);
        }
        const char open = line[i];
        const char close = open == '{' ? '}' : open == '[' ? ']' : 0;
        const auto end = close ? line.find(close, i) + 1 : line.find_first_of(",}", i);
        return line.substr(i, end - i);
    }
    static std::vector<std::string> strings(const std::string& list) {
        std::vector<std::string> out;
        for (std::size_t i = list.find('"'); i != std::string::npos; i = list.find('"', i)) {
            const auto end = list.find('"', i + 1);
            out.push_back(list.substr(i + 1, end - i - 1));
            i = end + 1;
        }
        return out;
    }
    static std::map<std::string, int> counts(const std::string& object) {
        std::map<std::string, int> out;
        for (std::size_t i = object.find('"'); i != std::string::npos; i = object.find('"', i)) {
            const auto end = object.find('"', i + 1);
            const auto stop = object.find_first_of(",}", end);
            out[object.substr(i + 1, end - i - 1)] =
                std::stoi(object.substr(end + 2, stop - end - 2));
            i = stop;
        }
        return out;
    }

    std::vector<CensusFrame> frames_;
};

// The game, for runs in which the soul may not die: its health may reach 0
// but dying is off, set again every frame since the battle's set-up and a
// restart renew the player record.
inline void setup_undying_game(engine::Engine& e) {
    halvir::game_start(e);
    e.hooks.end_frame = [] { halvir::global.Player.CanDeath = false; };
}

// Runs the fight with the soul kept alive: the battle entered on frame 1,
// `frames` frames in all, seed `seed`, the trace written to `trace`, and
// `extra` added to the command line (screenshots...). The runner's exit
// status; its messages go to `err`.
inline int run_undying_fight(int frames, int seed, const std::filesystem::path& trace,
                             const std::filesystem::path& folder, std::string& err,
                             std::vector<std::string> extra = {}) {
    const std::filesystem::path input = folder / "fight_input.txt";
    std::ofstream(input) << "1 +Z\n2 -Z\n";
    std::vector<std::string> args{
        "--frames", std::to_string(frames), "--seed",  std::to_string(seed),
        "--input",  input.string(),         "--trace", trace.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const int status = run_in_process(args, setup_undying_game, err);
    halvir::global = halvir::Global{};
    return status;
}

}  // namespace test
