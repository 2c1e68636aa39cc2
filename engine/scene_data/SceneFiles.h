#pragma once
// Reading and checking scene and template files, and the content names that
// may become file names.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/scene_data/LoadError.h"
#include "engine/scene_data/SceneDocument.h"

namespace vh {

struct SceneFiles {
    // Read, parsed and checked against the component registry; null with `error` otherwise.
    static std::shared_ptr<const SceneDocument> readScene(const std::filesystem::path& file,
                                                          LoadError& error);
    // Read and parsed, not checked yet: for a caller that checks it with the builder
    // it then builds with.
    static std::shared_ptr<const SceneDocument> readUncheckedScene(
        const std::filesystem::path& file, LoadError& error);
    static std::shared_ptr<const SceneDocument> readTemplate(const std::filesystem::path& file,
                                                             LoadError& error);
    // The same from text (tests, the fuzzer).
    static std::shared_ptr<const SceneDocument> parseScene(std::string_view text,
                                                           const std::string& file,
                                                           LoadError& error);
    static std::shared_ptr<const SceneDocument> parseTemplate(std::string_view text,
                                                              const std::string& file,
                                                              LoadError& error);

    // Letters, digits, '_', '-', '.' and spaces, not starting with '.': a name
    // can never leave its folder.
    static bool validName(std::string_view name);
};

}  // namespace vh
