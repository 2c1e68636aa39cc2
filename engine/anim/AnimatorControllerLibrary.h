#pragma once
// Finds animator controllers by name: the ones code registered, else
// <content>/animators/<name>.json, read once and shared by every Animator that
// names it. A missing or bad file gives one log line (file, JSON path, reason)
// and no controller; it is not read again until reload().
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"

namespace vh {

class AnimatorControllerLibrary : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::AnimatorControllers;
    explicit AnimatorControllerLibrary(Engine& engine);

    // The content folder: set by the app; by default $VH_SOURCE_DIR/content, else ./content.
    void setContentDir(std::filesystem::path dir);
    const std::filesystem::path& contentDir() const { return contentDir_; }
    static std::filesystem::path defaultContentDir();

    // Registers a controller built in code, replacing one of the same name.
    // False, with a log line, when it does not validate.
    bool add(AnimatorController controller);

    // Null when there is no such controller or its file is bad.
    std::shared_ptr<const AnimatorController> find(std::string_view name);

    // Reads one file; `error` is "file: path: reason" on failure.
    static std::optional<AnimatorController> readFile(const std::filesystem::path& file,
                                                      std::string name, std::string& error);

    // Reads every <content>/animators/**/*.json; false with `error` ("file: path:
    // reason") at the first bad one. The good ones stay read.
    bool checkAll(std::string& error);

    // Forgets what was read from files (code-registered controllers stay).
    void reload();

private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> registered_;
    // Read from files; a null entry remembers a failure.
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
};

}  // namespace vh
