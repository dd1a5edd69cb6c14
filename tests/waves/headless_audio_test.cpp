// End to end through the real headless runner: --audio writes the run's
// mixed sound as a 16-bit stereo WAV file, 800 sample frames a frame, the
// same bytes on every run; the fight's music sounds from the battle's first
// frame, sample for sample; a path that cannot be written stops the run before it starts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "assets/music_phase1.h"
#include "support/headless_run.h"

namespace {

class HeadlessAudio : public test::HeadlessRun {
protected:
    // Exit status; the WAV file's bytes in `wav`, the messages in `out`.
    int record(int frames, const std::string& audio, std::string& out, const std::string& script = "0 +Z\n1 -Z\n") {
        const std::filesystem::path input = dir / "input.txt", log = dir / "log.txt";
        std::ofstream(input) << script;
        const std::string command = data.env_prefix() + "'" HALVIR_HEADLESS_BIN "' --seed 3 --frames " +
                                    std::to_string(frames) + " --input '" + input.string() + "' --audio '" +
                                    audio + "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        out.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::uint32_t u32(const std::string& b, std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }
    static std::uint16_t u16(const std::string& b, std::size_t at) {
        std::uint16_t v = 0;
        std::memcpy(&v, b.data() + at, 2);
        return v;
    }
};

TEST_F(HeadlessAudio, WritesTheMixAsAWavFileTheSameEveryRun) {
    const int frames = 90;
    std::string out;
    const std::filesystem::path a = dir / "a.wav", b = dir / "b.wav";
    ASSERT_EQ(record(frames, a.string(), out), 0) << out;
    ASSERT_EQ(record(frames, b.string(), out), 0) << out;
    const std::string wav = read(a);
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(wav, 20), 1) << "PCM";
    EXPECT_EQ(u16(wav, 22), 2) << "stereo";
    EXPECT_EQ(u32(wav, 24), 48000u);
    EXPECT_EQ(u16(wav, 34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    const std::uint32_t data = u32(wav, 40);
    EXPECT_EQ(data, std::uint32_t(frames) * 800 * 2 * 2);
    EXPECT_EQ(wav.size(), 44u + data);
    EXPECT_EQ(wav, read(b)) << "the same run, the same samples";

    // The battle starts in frame 1; its second half second is not silent
    // (the title's jingle has ended by then).
    double sum = 0;
    for (std::size_t i = 44 + 60 * 3200; i < wav.size(); i += 2) {
        const double v = std::int16_t(u16(wav, i));
        sum += v * v;
    }
    EXPECT_GT(sum / double((wav.size() - 44 - 60 * 3200) / 2), 1e5) << "the music plays";
}

// Confirmed on the title's first frame, the battle's first frame already
// sounds the music's first 1/60 s: the run's sound less the title's alone
// is the track, frame for frame, to the rounding of 16 bits.
TEST_F(HeadlessAudio, TheMusicSoundsFromTheBattlesFirstFrame) {
    const int frames = 40;
    std::string out;
    const std::filesystem::path battle = dir / "battle.wav", title = dir / "title.wav";
    ASSERT_EQ(record(frames, battle.string(), out), 0) << out;
    ASSERT_EQ(record(frames, title.string(), out, "# the title only\n"), 0) << out;
    const std::string with = read(battle), without = read(title);
    ASSERT_EQ(with.size(), without.size());
    const auto track = halvir::make_phase1();
    // The battle room starts in frame 1; the music is mixed from there on.
    std::vector<float> music(2 * 800 * (frames - 1));
    track->render(0, 800 * (frames - 1), music.data());
    int worst = 0;
    for (std::size_t i = 0; i < music.size(); ++i) {
        const std::size_t at = 44 + 2 * (2 * 800 + i);
        const int heard = std::int16_t(u16(with, at)) - std::int16_t(u16(without, at));
        worst = std::max(worst, std::abs(heard - int(std::lround(music[i] * 32767))));
    }
    EXPECT_LE(worst, 2);
    double level = 0;
    for (float v : music) level = std::max(level, double(std::fabs(v)));
    EXPECT_GT(level, 0.05) << "the opening is not silent";
}

TEST_F(HeadlessAudio, AnUnwritablePathIsAClearErrorBeforeTheRun) {
    std::string out;
    const std::filesystem::path bad = dir / "no-such-folder" / "a.wav";
    EXPECT_EQ(record(5, bad.string(), out), 2);
    EXPECT_NE(out.find("--audio"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(bad));
    EXPECT_EQ(record(5, (dir / "input.txt").string(), out), 2) << "the input script is not written over";
    EXPECT_NE(out.find("names the input file"), std::string::npos) << out;
}

}  // namespace
