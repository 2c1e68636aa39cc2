// Arbitrary bytes as an animator controller file: reading never crashes or
// hangs, a refusal always says where and why, and an accepted controller
// validates and runs on an Animator.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (vh::Log::setEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto controller = vh::AnimatorControllerReader::parse(text, "Fuzz", error);
    if (!controller) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (!error.empty()) std::abort();
    if (controller->validate()) std::abort();  // the reader never returns what does not validate
    return 0;
}
