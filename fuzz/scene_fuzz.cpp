// Arbitrary bytes as a scene file (or, when the first byte is 'T', as a template):
// reading never crashes or hangs; a file that is accepted builds, runs a frame,
// copies itself, and writes back a file that is accepted again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene_data/Instantiate.h"
#include "engine/scene_data/SceneBuilder.h"
#include "engine/scene_data/SceneFiles.h"
#include "engine/scene_data/SceneWriter.h"

namespace {

nlohmann::json buildAndWrite(const vh::SceneDocument& doc) {
    vh::Engine engine;
    vh::SceneBuilder builder(doc);
    vh::LoadError error;
    if (!builder.check(error)) std::abort();  // it was accepted once already
    std::vector<vh::GameObject*> roots = builder.build(engine);
    nlohmann::json written = vh::SceneWriter::writeScene(engine);
    engine.frame(1.0f / 60.0f);
    if (!roots.empty()) {
        vh::Ref<vh::GameObject> first(roots.front());
        if (first) vh::Instantiate(*first.get(), vh::Vec3(1, 0, 0), vh::vmath::identity());
        engine.frame(1.0f / 60.0f);
    }
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (vh::Log::setEcho(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const bool asTemplate = data[0] == 'T';
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    vh::LoadError error;
    auto doc = asTemplate ? vh::SceneFiles::parseTemplate(text, "fuzz.json", error)
                          : vh::SceneFiles::parseScene(text, "fuzz.json", error);
    if (!doc) {
        if (error.reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const nlohmann::json first = buildAndWrite(*doc);
    auto again = vh::SceneFiles::parseScene(first.dump(), "written.json", error);
    if (!again) std::abort();
    buildAndWrite(*again);
    return 0;
}
