#pragma once
// Turns a sound recipe (JSON) into samples. A recipe is a list of parts mixed
// together, each placed at its own start:
//
//   { "parts": [ { "kind": "tone",  "wave": "square", "freq": 1200,
//                  "start": 0, "duration": 0.05, "gain": 0.4,
//                  "attack": 0.002, "decay": 0.01, "sustain": 0.6, "release": 0.03 },
//                { "kind": "sweep", "wave": "sine", "from": 600, "to": 900, ... },
//                { "kind": "noise", "smooth": 0.8, "seed": 7, ... } ] }
//
//   kind      tone (fixed frequency), sweep (from -> to, linear), noise (white,
//             "smooth" 0..1 low-passes it)
//   wave      sine, square, triangle, saw (tone and sweep; default sine)
//   start     seconds from the clip's start (default 0)
//   duration  seconds, 0 < duration <= 30 (required)
//   gain      peak amplitude 0..1 (default 0.5)
//   attack, decay, release  seconds of the envelope (default 0.005, 0, 0.01);
//   sustain   level held between decay and release, 0..1 (default 1)
// The mix is clamped to -1..1.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/audio/AudioClip.h"

namespace vh {

class ClipSynthesizer {
public:
    // False with `error` set (JSON path and reason, relative to the recipe) when
    // the recipe is not valid; `clip` is untouched then.
    static bool synthesize(const nlohmann::json& recipe, AudioClip& clip, std::string& error);
    // The same checks without rendering a sample.
    static bool check(const nlohmann::json& recipe, std::string& error);
    // The length in seconds its clip will have (a valid recipe; 0 otherwise), without
    // rendering a sample.
    static double length(const nlohmann::json& recipe);
};

}  // namespace vh
