#pragma once
// Turns a SceneDocument into objects. check() reads every component, field,
// reference and binding against stand-in components first, so a bad file is
// refused whole; build() then makes the objects inside one engine build, so
// nothing wakes before the whole tree and its references exist.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ScenePlanReaders.h"
#include "engine/scene_data/LoadError.h"
#include "engine/scene_data/SceneDocument.h"

namespace vh {

class Component;
class Engine;
class GameObject;
class Object;
class Transform;

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

class SceneBuilder {
public:
    // `externals`: live targets outside the document that copy references
    // ({"$external": k}) name; they also enable the index forms of copies.
    explicit SceneBuilder(const SceneDocument& document, std::vector<Object*> externals = {},
                          bool copyForms = false);
    ~SceneBuilder();

    // With `notes`, a scene's check also hands its plan (the objects build() makes
    // with no parent and no pose given) to the plan readers while the stand-ins exist.
    bool check(LoadError& error, ScenePlanNotes* notes = nullptr);
    // The root objects made, in file order (none unless check() passed). `parent` takes the roots;
    // `rootPose` (world) replaces the first root's position and rotation.
    std::vector<GameObject*> build(Engine& engine, Transform* parent = nullptr,
                                   const std::optional<Pose>& rootPose = std::nullopt);

    struct Node {
        const ObjectSpec* entry;  // the object as the file gives it
        int parent;
        std::string path;  // "Root/Child"
    };
    const std::vector<Node>& nodes() const { return nodes_; }

private:
    class Resolver;
    void index(const ObjectSpec& node, int parent, const std::string& parentPath);
    ScenePlan plan(const std::vector<std::vector<std::unique_ptr<Component>>>& standIns) const;

    const SceneDocument& doc_;
    std::vector<Object*> externals_;
    bool copyForms_;
    std::vector<Node> nodes_;
    struct Named {
        int first = 0;  // the first node of that path
        int count = 0;  // nodes of that path (a reference needs exactly one)
    };
    std::unordered_map<std::string, Named> byPath_;
    bool checked_ = false;
};

}  // namespace vh
