#pragma once
// The content folder of the running game: its build order
// (content/build_order.json, a list of scene names), its scenes (the scene
// manager's source) and its templates (content/templates/NAME.json, read and
// checked once, then copied by Instantiate).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene_data/ContentProblem.h"
#include "engine/scene_data/LoadError.h"
#include "engine/scene_data/SceneDocument.h"

namespace vh {

class ContentLibrary : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Content;
    explicit ContentLibrary(Engine& engine) : engine_(engine) {}

    // Reads the build order and makes the folder's scenes the scene source.
    bool open(const std::filesystem::path& contentDir, LoadError& error);
    // Checks the whole folder (see ContentCheck): false with the first problem
    // in `error`, all of them in problems(). Warnings go to the log.
    bool checkAll(LoadError& error);
    const std::vector<ContentProblem>& problems() const { return problems_; }
    // How checkAll knows the renderer's pictures; unset, their names go unchecked.
    void setPictureCheck(std::function<bool(std::string_view)> known) {
        pictureKnown_ = std::move(known);
    }

    const std::filesystem::path& contentDir() const { return dir_; }
    std::filesystem::path sceneFile(const std::string& name) const {
        return dir_ / "scenes" / (name + ".json");
    }
    std::filesystem::path templateFile(const std::string& name) const {
        return dir_ / "templates" / (name + ".json");
    }

    // A checked template; null with `error` when it is missing or bad.
    std::shared_ptr<const SceneDocument> templateDocument(const std::string& name,
                                                          LoadError& error);

    static bool readBuildOrder(const std::filesystem::path& file, std::vector<std::string>& out,
                               LoadError& error);

private:
    Engine& engine_;
    std::filesystem::path dir_;
    std::map<std::string, std::shared_ptr<const SceneDocument>, std::less<>> templates_;
    std::vector<ContentProblem> problems_;
    std::function<bool(std::string_view)> pictureKnown_;
};

}  // namespace vh
