#include "engine/scene_data/JsonSceneSource.h"

#include "engine/scene_data/SceneBuilder.h"
#include "engine/scene_data/SceneFiles.h"

namespace vh {

namespace {

class PreparedJsonScene : public PreparedScene {
public:
    explicit PreparedJsonScene(std::shared_ptr<const SceneDocument> doc)
        : doc_(std::move(doc)), builder_(*doc_) {
        // Already passed when the file was read. Checked again all the same: the
        // objects built take their slots in the object table after the stand-ins of
        // two checks, and play (the order objects are found in) depends on that.
        LoadError ignored;
        builder_.check(ignored);
    }
    void instantiate(Engine& engine) override { builder_.build(engine); }

private:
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
    auto doc = SceneFiles::readScene(fileOf(name), e);
    if (!doc) {
        error = e.message();
        return nullptr;
    }
    return std::make_unique<PreparedJsonScene>(std::move(doc));
}

}  // namespace vh
