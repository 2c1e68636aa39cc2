// Renders a 20 s chase of the level scene, as the player's camera hears it, into
// a 16-bit stereo WAV: Vossa walks up from the left, pursues the player past
// them to the right, gives up and walks off; the music follows her. Prints the
// levels and fails when the mix clips.
//
//   vh-audio-render OUT.wav [--seconds S] [--music PERCENT] [--effects PERCENT] [--headphones]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/desktop/OpenAlAudioBackend.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "game/adversaries/chasing.h"
#include "game/common/ProgressKeys.h"
#include "game/shell/GameManagerMaster.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFps = 60;

// WAV fields are little-endian, so the low byte goes first whatever the byte order of the host.
void put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v & 0xffff));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

// Takes interleaved left and right samples and writes the 44-byte header followed by 16-bit PCM.
// Returns false when the file cannot be opened or a write has failed by the end.
bool writeWav(const std::string& path, const std::vector<float>& stereo) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto bytes = static_cast<std::uint32_t>(stereo.size() * 2);
    f.write("RIFF", 4);
    // This size leaves out the first 8 bytes of the file: 36 more header bytes plus the samples.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 2);
    put32(f, kRate);
    // Bytes per second: two channels of two bytes make 4 per sample pair, the same 4 that is
    // written below as the block size.
    put32(f, kRate * 4);
    put16(f, 4);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    // Without the clamp, a sample beyond full scale would wrap round in the 16-bit cast and turn
    // into a loud click of the opposite sign.
    for (float s : stereo)
        put16(f, static_cast<std::uint16_t>(
                     static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return static_cast<bool>(f);
}

// Looks at root objects only, not their children, and returns the first match or nullptr.
vh::GameObject* root(vh::Engine& e, const std::string& name) {
    for (vh::GameObject* r : e.roots())
        if (r->name == name) return r;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vh-audio-render OUT.wav [--seconds S]\n");
        return 2;
    }
    const std::string out = argv[1];
    double seconds = 20;
    int music = 100, effects = 100;
    bool headphones = false;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--headphones") == 0) headphones = true;
    // Stops one short of the end because each of these options reads the argument after it. A
    // --seconds value that is not a number parses as 0 and is raised to 1.
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::clamp(std::atof(argv[i + 1]), 1.0, 120.0);
        if (std::strcmp(argv[i], "--music") == 0) music = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--effects") == 0) effects = std::atoi(argv[i + 1]);
    }

    vh::Engine engine;
    auto loopback = vh::OpenAlAudioBackend::loopback(kRate, headphones);
    if (!loopback) return 1;
    // The move below gives the backend away, so this raw pointer is kept for render() and hrtf().
    // It must not be used after the audio system lets the backend go.
    vh::OpenAlAudioBackend* al = loopback.get();
    engine.system<vh::AudioSystem>().setBackend(std::move(loopback));
    vh::LoadError error;
    if (!engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error)) {
        std::fprintf(stderr, "content: %s\n", error.message().c_str());
        return 1;
    }
    // Set before the first scene is loaded, so that scene code finds them already in place.
    vh::Prefs::SetInt(keys::PrivacyPolicy, 1);
    vh::Prefs::SetInt(keys::Tutorial, 1);
    vh::AudioSettings::setPercent(engine, vh::AudioSettings::Channel::Music, music);
    vh::AudioSettings::setPercent(engine, vh::AudioSettings::Channel::Effects, effects);
    // Through the splash and the menu, which leave the advertising controller behind.
    if (!engine.scenes().loadNow(engine, engine.scenes().buildOrder().front())) return 1;
    // These seconds are not in the WAV: only step() adds to the mix.
    engine.runSeconds(7.2);
    if (!engine.scenes().loadNow(engine, "MainScene")) return 1;

    std::vector<float> mix;
    // 44100 / 60 is exactly 735 sample pairs, so a frame needs 1470 floats and sound and game time
    // do not drift apart. A frame rate that does not divide the sample rate would lose a remainder
    // on every step.
    std::vector<float> frame(static_cast<std::size_t>(kRate / kFps) * 2);
    // The game moves first and the sound is rendered after it, so each block is heard from the
    // positions of its own frame.
    auto step = [&] {
        engine.frame(1.0f / kFps);
        al->render(frame.data(), kRate / kFps);
        mix.insert(mix.end(), frame.begin(), frame.end());
    };
    // A third of a second, 20 frames, runs before the start button is pressed, and it is part of
    // the recording.
    for (int i = 0; i < kFps / 3; ++i) step();
    auto* gm = engine.findObjectsOfType<Utiltiy::GameManagerMaster>().front();
    gm->start->transform().GetChild(1)->gameObject().GetComponent<vh::Button>()->press();

    vh::GameObject* vossa = root(engine, "Vossa");
    vh::GameObject* ears = root(engine, "CameraRig");
    vh::GameObject* player = engine.findWithTag("Player");
    if (!vossa || !ears || !player) return 1;
    auto* chaser = vossa->GetComponent<chasing>();
    // With her chaser and her agent both disabled, the keyed path below places her. The mode is
    // still written on the chaser each frame.
    chaser->setEnabled(false);
    vossa->GetComponent<vh::NavMeshAgent>()->setEnabled(false);
    const float y = vossa->transform().position().y;

    // Her path in the camera's frame (right, ahead): far left, up close, past to
    // the right, then off behind.
    struct Key {
        double t;
        float right, ahead;
        bool pursuing;
    };
    // Times are on a 20 s scale whatever --seconds says. Positions are blended between
    // neighbouring keys, but pursuing comes from the earlier key alone, so the chase lasts from 7
    // to 15.
    const Key keys[] = {{0, -14, 6, false},  {5, -4, 3, false}, {7, -2, 2.5f, true},
                        {11, 2, 2.5f, true}, {14, 5, 3, true},  {15, 6, 3.5f, false},
                        {20, 16, 10, false}};
    const vh::Vec3 origin = ears->transform().position();
    vh::Vec3 ahead = ears->transform().forward();
    // Flattened and rescaled so that a tilted camera does not shorten the distances ahead. The
    // camera must not look straight down, or nothing would be left to normalize.
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    const vh::Vec3 right = ears->transform().right();
    const int frames = static_cast<int>(seconds * kFps);
    for (int i = 0; i < frames; ++i) {
        // Stretches or squeezes the path to the wanted length. With --seconds 10, frame 300 is 5 s
        // in and lands at t = 10.
        const double t = static_cast<double>(i) / kFps * (20.0 / seconds);
        // Finds the last key already reached but stops at the one before the end, so keys[k + 1]
        // exists. At t = 10 the pair is 7 and 11, u is 0.75, and she stands 1 to the right and 2.5
        // ahead, chasing.
        std::size_t k = 0;
        while (k + 2 < std::size(keys) && keys[k + 1].t <= t) ++k;
        const Key& a = keys[k];
        const Key& b = keys[k + 1];
        const float u = static_cast<float>(std::clamp((t - a.t) / (b.t - a.t), 0.0, 1.0));
        vh::Vec3 p = origin + right * (a.right + (b.right - a.right) * u) +
                     ahead * (a.ahead + (b.ahead - a.ahead) * u);
        // Keeps her starting height, whatever the camera's height and tilt put into p.
        p.y = y;
        vossa->transform().setPosition(p);
        chaser->modee = a.pursuing ? chasing::mode::chase : chasing::mode::waypoint;
        step();
    }

    double peak = 0, sum[2] = {0, 0};
    std::size_t clipped = 0;
    // Measures the float mix before writeWav clamps it, so overshoot is still visible. Even
    // indexes are left and odd ones right; clipped counts single samples, not pairs.
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double v = std::fabs(mix[i]);
        peak = std::max(peak, v);
        sum[i % 2] += v * v;
        clipped += v >= 1.0;
    }
    const double n = static_cast<double>(mix.size() / 2);
    // Peak is an amplitude and takes 20 log10, so 0.5 gives -6.0 dBFS; the sums are squares and
    // take 10. The small floors keep log10 away from zero, so silence reads -180.
    std::printf(
        "%s: %.1f s, HRTF %s, peak %.3f (%.1f dBFS), RMS left %.1f dBFS, right %.1f dBFS, %zu "
        "clipped samples\n",
        out.c_str(), n / kRate, al->hrtf() ? "on" : "off", peak,
        20 * std::log10(std::max(peak, 1e-9)), 10 * std::log10(std::max(sum[0] / n, 1e-18)),
        10 * std::log10(std::max(sum[1] / n, 1e-18)), clipped);
    if (!writeWav(out, mix)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    // The file is written before this verdict, so a clipped mix can still be listened to. A peak
    // of 0.01 or less, -40 dBFS, counts as silence and fails too.
    return clipped == 0 && peak > 0.01 ? 0 : 1;
}
