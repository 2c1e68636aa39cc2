#pragma once
// Scenes from content/scenes/NAME.json. prepare() reads and checks the whole
// file, so a bad file loads nothing; the prepared scene builds its objects when
// the scene manager activates it.
#include <filesystem>

#include "engine/core/SceneManager.h"

namespace vh {

class JsonSceneSource : public SceneSource {
public:
    explicit JsonSceneSource(std::filesystem::path scenesDir) : dir_(std::move(scenesDir)) {}
    std::unique_ptr<PreparedScene> prepare(const std::string& name, std::string& error) override;
    std::filesystem::path fileOf(const std::string& name) const { return dir_ / (name + ".json"); }

private:
    std::filesystem::path dir_;
};

}  // namespace vh
