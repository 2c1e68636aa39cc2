/*
 * Turns a scene name into a prepared scene in two stages: prepare() reads and checks the file up
 * front, and instantiate() later makes the objects through the same builder that passed the check.
 */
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
    bool check(LoadError& error) { return builder_.check(error, &notes_); }
    void instantiate(Engine& engine) override { builder_.build(engine); }
    const ScenePlanNotes* planNotes() const override { return &notes_; }

private:
    // Declared before builder_, which keeps a reference to *doc_: members are built in this order
    // and destroyed in reverse, so the document outlives its user.
    std::shared_ptr<const SceneDocument> doc_;
    SceneBuilder builder_;
    ScenePlanNotes notes_;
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
