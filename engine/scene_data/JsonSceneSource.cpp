#include "engine/scene_data/JsonSceneSource.h"

#include <memory>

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
        plan_ = builder_.plan();
        return true;
    }
    void instantiate(Engine& engine) override { builder_.build(engine); }
    const ScenePlan* plan() const override { return &plan_; }

private:
    std::shared_ptr<const SceneDocument> doc_;
    SceneBuilder builder_;
    ScenePlan plan_;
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
