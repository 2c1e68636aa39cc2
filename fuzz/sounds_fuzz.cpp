// Arbitrary bytes as sounds.json: loading never crashes, every clip made has
// finite samples inside [-1, 1], and a bad recipe costs only its own clip.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (vh::Log::setEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vh::SoundLibrary library;
    library.loadFromText(text, "fuzz.json");
    for (const std::string& name : library.names()) {
        auto clip = library.find(name);
        if (!clip) std::abort();
        for (float s : clip->samples)
            if (!std::isfinite(s) || s < -1.0f || s > 1.0f) std::abort();
    }
    return 0;
}
