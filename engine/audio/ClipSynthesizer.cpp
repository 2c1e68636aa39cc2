/*
 * Works in two stages: readRecipe() turns the JSON into a list of validated parts and finds where
 * the last one ends, then render() adds each part into one shared buffer. check() and length()
 * stop after the first stage, so they accept exactly the recipes that synthesize() accepts. The
 * rendering code does no range checks of its own and relies on the limits set while reading.
 * Errors carry the path of the first field that failed.
 */
#include "engine/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace vh {
namespace {

constexpr double kMaxDuration = 30.0;  // seconds; a typo must not allocate gigabytes

enum class Wave { Sine, Square, Triangle, Saw };

struct Part {
    std::string kind;
    Wave wave = Wave::Sine;
    double from = 440, to = 440;  // Hz
    double start = 0, duration = 0, gain = 0.5;
    double attack = 0.005, decay = 0, sustain = 1, release = 0.01;
    double smooth = 0;
    std::uint32_t seed = 1;
};

// An absent optional key counts as success and leaves out at its default, so callers can chain
// these calls with &&. out is written only once the value has passed every check.
bool number(const nlohmann::json& part, const char* key, double& out, double lo, double hi,
            const std::string& path, std::string& error, bool required = false) {
    auto it = part.find(key);
    if (it == part.end()) {
        if (required) error = path + "." + key + ": missing";
        return !required;
    }
    if (!it->is_number()) {
        error = path + "." + key + ": not a number";
        return false;
    }
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        error = path + "." + key + ": " + std::to_string(v) + " is outside " + std::to_string(lo) +
                ".." + std::to_string(hi);
        return false;
    }
    out = v;
    return true;
}

bool readPart(const nlohmann::json& j, const std::string& path, Part& p, std::string& error) {
    if (!j.is_object()) {
        error = path + ": not an object";
        return false;
    }
    auto kind = j.find("kind");
    if (kind == j.end() || !kind->is_string()) {
        error = path + ".kind: missing or not a string";
        return false;
    }
    p.kind = kind->get<std::string>();
    if (p.kind != "tone" && p.kind != "sweep" && p.kind != "noise") {
        error = path + ".kind: unknown kind \"" + p.kind + "\" (tone, sweep, noise)";
        return false;
    }
    // The wave is checked for noise parts too, although render() does not use it there. A value
    // that is not a string ends up in the same error as an unknown name.
    if (auto w = j.find("wave"); w != j.end()) {
        const std::string name = w->is_string() ? w->get<std::string>() : "";
        if (name == "sine")
            p.wave = Wave::Sine;
        else if (name == "square")
            p.wave = Wave::Square;
        else if (name == "triangle")
            p.wave = Wave::Triangle;
        else if (name == "saw")
            p.wave = Wave::Saw;
        else {
            error = path + ".wave: unknown wave (sine, square, triangle, saw)";
            return false;
        }
    }
    // Half the sample rate is the highest frequency samples can represent; anything above would
    // fold back as a lower, wrong pitch.
    const double nyquist = AudioClip::kSampleRate / 2.0;
    // The lower limit on duration keeps render() from dividing by zero when it computes t /
    // p.duration. Keeping smooth below 1 matters as well: at 1 the filter would never leave its
    // starting value of 0.
    bool ok = number(j, "duration", p.duration, 1e-4, kMaxDuration, path, error, true) &&
              number(j, "start", p.start, 0, kMaxDuration, path, error) &&
              number(j, "gain", p.gain, 0, 1, path, error) &&
              number(j, "attack", p.attack, 0, kMaxDuration, path, error) &&
              number(j, "decay", p.decay, 0, kMaxDuration, path, error) &&
              number(j, "sustain", p.sustain, 0, 1, path, error) &&
              number(j, "release", p.release, 0, kMaxDuration, path, error) &&
              number(j, "smooth", p.smooth, 0, 0.999, path, error);
    if (!ok) return false;
    if (p.kind == "tone") {
        if (!number(j, "freq", p.from, 1, nyquist, path, error, true)) return false;
        p.to = p.from;
    } else if (p.kind == "sweep") {
        if (!number(j, "from", p.from, 1, nyquist, path, error, true) ||
            !number(j, "to", p.to, 1, nyquist, path, error, true))
            return false;
    }
    // start and duration can each pass alone and still run too long together: 20 + 15 gives 35
    // seconds, which is refused here.
    if (p.start + p.duration > kMaxDuration) {
        error = path + ": ends after " + std::to_string(kMaxDuration) + " seconds";
        return false;
    }
    // Xorshift never leaves a state of 0, so the lowest bit is forced on. As a result seeds 6 and
    // 7 give the same noise. A seed that is not an integer is ignored and the default stays.
    if (auto s = j.find("seed"); s != j.end() && s->is_number_integer())
        p.seed = static_cast<std::uint32_t>(s->get<std::int64_t>()) | 1u;
    return true;
}

// Gives the loudness factor at t seconds into the part. With attack 0.01, decay 0.02 and sustain
// 0.5, t = 0.02 is halfway through the decay and gives 1 - 0.5 * 0.01 / 0.02 = 0.75.
double envelope(const Part& p, double t) {
    const double releaseStart = std::max(0.0, p.duration - p.release);
    double level = 1;
    if (p.attack > 0 && t < p.attack)
        level = t / p.attack;
    else if (p.decay > 0 && t < p.attack + p.decay)
        level = 1 - (1 - p.sustain) * (t - p.attack) / p.decay;
    else
        level = p.sustain;
    // The release scales whatever level the earlier stages gave, so it may overlap attack or
    // decay. When it is longer than the part, it starts partway down: duration 0.05 with release
    // 0.1 begins at a factor of 0.5.
    if (t >= releaseStart && p.release > 0) level *= std::max(0.0, (p.duration - t) / p.release);
    return level;
}

double oscillator(Wave w, double phase) {  // phase in cycles, 0..1
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * vmath::kPi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5, then falls back: phase 0.25 and 0.75 both give
            // 0.
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Saw:
            return 2 * phase - 1;
    }
    return 0;
}

// Adds to what out already holds, so parts can overlap. out must reach the end of the part, which
// sampleCount() provides for.
void render(const Part& p, std::vector<float>& out) {
    const int rate = AudioClip::kSampleRate;
    const std::size_t first = static_cast<std::size_t>(std::llround(p.start * rate));
    const std::size_t count = static_cast<std::size_t>(std::llround(p.duration * rate));
    double phase = 0, smoothed = 0;
    std::uint32_t state = p.seed;
    const bool noise = p.kind == "noise";
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v;
        if (noise) {
            state ^= state << 13;  // xorshift32: repeatable noise, no global random state
            state ^= state >> 17;
            state ^= state << 5;
            const double white = static_cast<double>(state) / 4294967295.0 * 2 - 1;
            // One-pole low-pass: with smooth 0.8 each step keeps 80% of the previous output and
            // takes 20% of the new value; 0 leaves the noise white.
            smoothed = p.smooth * smoothed + (1 - p.smooth) * white;
            v = smoothed;
        } else {
            const double freq = p.from + (p.to - p.from) * (t / p.duration);
            v = oscillator(p.wave, phase);
            // Phase is accumulated step by step, so a sweep changes pitch without jumps in the
            // waveform. Dropping the whole cycles keeps it in the 0..1 range oscillator() expects.
            phase += freq / rate;
            phase -= std::floor(phase);
        }
        out[first + i] += static_cast<float>(v * p.gain * envelope(p, t));
    }
}

bool readRecipe(const nlohmann::json& recipe, std::vector<Part>& list, double& end,
                std::string& error) {
    if (!recipe.is_object()) {
        error = "not an object";
        return false;
    }
    auto parts = recipe.find("parts");
    if (parts == recipe.end() || !parts->is_array() || parts->empty()) {
        error = "parts: missing, empty or not an array";
        return false;
    }
    end = 0;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        Part p;
        if (!readPart((*parts)[i], "parts[" + std::to_string(i) + "]", p, error)) return false;
        // Parts may come in any order, so the latest end counts: parts ending at 0.5 and 0.2 give
        // 0.5.
        end = std::max(end, p.start + p.duration);
        list.push_back(p);
    }
    return true;
}

std::size_t sampleCount(double end) {
    // render() rounds start and duration separately, which can come to one sample more than
    // rounding their sum: 0.5 + 0.5 samples round to 1 + 1, but the sum to 1. The extra sample
    // holds that case.
    return static_cast<std::size_t>(std::llround(end * AudioClip::kSampleRate)) + 1;
}

}  // namespace

bool ClipSynthesizer::check(const nlohmann::json& recipe, std::string& error) {
    std::vector<Part> list;
    double end = 0;
    return readRecipe(recipe, list, end, error);
}

double ClipSynthesizer::length(const nlohmann::json& recipe) {
    std::vector<Part> list;
    double end = 0;
    std::string error;
    if (!readRecipe(recipe, list, end, error)) return 0;
    // Computed from the sample count rather than from end, so it matches the rendered clip, extra
    // sample included.
    return static_cast<double>(sampleCount(end)) / AudioClip::kSampleRate;
}

bool ClipSynthesizer::synthesize(const nlohmann::json& recipe, AudioClip& clip,
                                 std::string& error) {
    std::vector<Part> list;
    double end = 0;
    if (!readRecipe(recipe, list, end, error)) return false;
    std::vector<float> samples(sampleCount(end), 0.0f);
    for (const Part& p : list) render(p, samples);
    // Clamping waits until all parts are mixed, since only the sum matters: two peaks of 0.8 that
    // coincide make 1.6 and are cut to 1.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    clip.samples = std::move(samples);
    clip.sampleRate = AudioClip::kSampleRate;
    return true;
}

}  // namespace vh
