#pragma once
// A sound as mono PCM floats (-1..1) at 44.1 kHz, synthesized at start-up.
#include <string>
#include <vector>

namespace vh {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;
    int sampleRate = kSampleRate;

    double length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace vh
