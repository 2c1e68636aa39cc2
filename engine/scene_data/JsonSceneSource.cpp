#include "engine/scene_data/JsonSceneSource.h"

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene_data/SceneBuilder.h"
#include "engine/scene_data/SceneFiles.h"

namespace vh {

namespace {

class PreparedJsonScene : public PreparedScene {
public:
    explicit PreparedJsonScene(std::shared_ptr<const SceneDocument> doc)
        : doc_(std::move(doc)), builder_(*doc_) {}
    bool check(LoadError& error) {
        if (!builder_.check(error)) return false;
        passSlotsRound();
        return true;
    }
    void instantiate(Engine& engine) override { builder_.build(engine); }

private:
    // The objects built have always taken their slots in the object table after
    // the stand-ins of two checks, and play finds objects in slot order (recorded
    // runs depend on it). One check tells whether the file is good; bare objects,
    // one per stand-in, stand in for the second check's.
    void passSlotsRound() const {
        std::size_t count = 0;
        for (const SceneBuilder::Node& node : builder_.nodes())
            count += node.entry->components.size();
        std::vector<std::unique_ptr<Object>> held;
        held.reserve(count);
        for (std::size_t i = 0; i < count; ++i) held.push_back(std::make_unique<Object>());
    }

    std::shared_ptr<const SceneDocument> doc_;
    SceneBuilder builder_;
};

}  // namespace

std::unique_ptr<PreparedScene> JsonSceneSource::prepare(const std::string& name,
                                                        std::string& error) {
    if (!SceneFiles::validName(name)) {
        error = "\"" + name + "\" is not a scene name";
        return nullptr;
    }
    LoadError e;
    auto doc = SceneFiles::readUncheckedScene(fileOf(name), e);
    auto scene = doc ? std::make_unique<PreparedJsonScene>(std::move(doc)) : nullptr;
    if (!scene || !scene->check(e)) {
        error = e.message();
        return nullptr;
    }
    return scene;
}

}  // namespace vh
