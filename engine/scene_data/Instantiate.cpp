/*
 * Makes copies of templates and of live objects, both through SceneBuilder. A template's document
 * comes from the ContentLibrary; a live object is first numbered, written to JSON with its
 * references replaced by those numbers, and parsed back as a template document. The public
 * overloads differ only in which source they use and whether they pass a pose.
 */
#include "engine/scene_data/Instantiate.h"

#include <optional>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/scene_data/SceneBuilder.h"
#include "engine/scene_data/SceneWriter.h"

namespace vh {

namespace {

GameObject* fromTemplate(const std::string& name, const std::optional<Pose>& pose,
                         Transform* parent) {
    // The parent decides the engine, so a copy is built in the same engine as the object it hangs
    // under.
    Engine& engine = parent ? parent->gameObject().engine() : Engine::current();
    LoadError error;
    auto doc = engine.system<ContentLibrary>().templateDocument(name, error);
    if (!doc) {
        Log::write("Instantiate: template '" + name + "' cannot be made: " + error.message());
        return nullptr;
    }
    SceneBuilder builder(*doc);
    if (!builder.check(error)) return nullptr;  // checked when read; kept for safety
    auto roots = builder.build(engine, parent, pose);
    return roots.empty() ? nullptr : roots.front();
}

// Index of every object and component of the tree, in the order the builder
// numbers its nodes (depth first, children in order).
void number(GameObject& o, std::unordered_map<Object*, std::pair<std::size_t, long>>& ids,
            std::size_t& next) {
    // The number is taken before the children are visited. A root with children A and B, where A
    // has a child C, gives root 0, A 1, C 2, B 3.
    const std::size_t self = next++;
    // -1 marks the object itself; its components count from 0.
    ids[&o] = {self, -1};
    long j = 0;
    for (Component* c : o.GetComponents<Component>()) ids[c] = {self, j++};
    // A child awaiting destruction is skipped with its whole subtree and uses up no number.
    for (Transform* child : o.transform().children())
        if (!child->gameObject().destroyPending()) number(child->gameObject(), ids, next);
}

GameObject* fromObject(GameObject& original, std::optional<Pose> pose, Transform* parent) {
    // With no parent the copy keeps the original's place in the world.
    if (!pose && !parent)
        pose = Pose{original.transform().position(), original.transform().rotation()};
    std::unordered_map<Object*, std::pair<std::size_t, long>> ids;
    std::size_t count = 0;
    number(original, ids, count);
    std::vector<Object*> externals;
    std::unordered_map<Object*, std::size_t> externalIds;
    // References inside the tree become node numbers so that they lead to the copy's own parts:
    // the second component of node 2 is written as $node 2, $component 1, and the object itself as
    // $node 2 alone. Targets outside the tree go into `externals` and are named by their index
    // there.
    auto namer = [&](Object* target) -> nlohmann::json {
        if (auto it = ids.find(target); it != ids.end()) {
            nlohmann::json j = {{"$node", it->second.first}};
            if (it->second.second >= 0) j["$component"] = it->second.second;
            return j;
        }
        // `externals.size()` is the index the target will get if it is new; a target met before
        // keeps its first index and is not listed again.
        auto [it, added] = externalIds.emplace(target, externals.size());
        if (added) externals.push_back(target);
        return {{"$external", it->second}};
    };
    // Writing calls `namer`, which fills `externals`, so this has to come before the builder is
    // given that list.
    nlohmann::json tree = SceneWriter::writeObject(original, namer);
    SceneDocument doc;
    LoadError error;
    if (!SceneDocument::parseTemplate(tree, "copy of " + original.name, doc, error)) {
        Log::write("Instantiate: " + error.message());
        return nullptr;
    }
    SceneBuilder builder(doc, externals, true);
    if (!builder.check(error)) {
        Log::write("Instantiate: " + error.message());
        return nullptr;
    }
    auto roots = builder.build(original.engine(), parent, pose);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace

GameObject* Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    return fromTemplate(templateName, Pose{position, rotation}, parent);
}

GameObject* Instantiate(GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    return fromObject(original, Pose{position, rotation}, parent);
}

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    return fromTemplate(templateName, std::nullopt, parent);
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
    // Without a pose the parent matters: with none, fromObject() takes the original's world
    // position and rotation; with one, the builder gets no pose.
    return fromObject(original, std::nullopt, parent);
}

}  // namespace vh
