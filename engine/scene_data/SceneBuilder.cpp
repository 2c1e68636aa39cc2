/*
 * Flattens a document's object trees into nodes_, parents before children, and runs everything
 * else as loops over that list. check() fills throwaway components from the file's fields, which
 * proves that classes, values and references are good, and only then lets build() act. build()
 * makes the real objects, then reads the same fields into the real components. Both passes resolve
 * references through Resolver, which looks paths up in byPath_ and answers with whichever set of
 * components it was given.
 */
#include "engine/scene_data/SceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene_data/JsonFieldReader.h"
#include "engine/scene_data/JsonValues.h"

namespace vh {

using nlohmann::json;

// Answers references with the objects and components of one build (or with the
// stand-ins of a check).
class SceneBuilder::Resolver : public RefResolver {
public:
    // Keeps references to all three arguments, so it must not outlive the check() or build() call
    // that owns the vectors.
    Resolver(const SceneBuilder& b, const std::vector<GameObject*>& objects,
             const std::vector<std::vector<Component*>>& components)
        : b_(b), objects_(objects), components_(components) {}

    bool resolve(const json& value, RefTarget& t, std::string& reason) override {
        // Tested first, and only with copyForms_ set; otherwise an object with "$node" fails the
        // key test below like any other malformed reference.
        if (b_.copyForms_ && value.is_object() &&
            (value.contains("$node") || value.contains("$external"))) {
            t.shownPath = jsonvalue::shown(value);
            return copyForm(value, t, reason);
        }
        std::string path, component;
        if (value.is_string()) {
            path = value.get<std::string>();
            // The last colon splits, so "a:b:C" means class C on object "a:b". An object whose
            // name holds a colon can be named alone through {"object": "a:b"}, which is not split.
            if (auto colon = path.rfind(':'); colon != std::string::npos) {
                component = path.substr(colon + 1);
                path = path.substr(0, colon);
                if (component.empty()) return bad(reason, value);
            }
        } else if (value.is_object()) {
            auto o = value.find("object");
            auto c = value.find("component");
            // The size must match the keys found, 1 for "object" alone and 2 with "component", so
            // an extra or misspelled key is refused.
            if (o == value.end() || !o->is_string() ||
                value.size() != (c == value.end() ? 1u : 2u) ||
                (c != value.end() && (!c->is_string() || c->get<std::string>().empty())))
                return bad(reason, value);
            path = o->get<std::string>();
            if (c != value.end()) component = c->get<std::string>();
        } else {
            return bad(reason, value);
        }
        auto named = b_.byPath_.find(path);
        // The -1 never reaches fill(): a path that is not found has 0 matches and returns just
        // below.
        const int found = named == b_.byPath_.end() ? -1 : named->second.first;
        const int matches = named == b_.byPath_.end() ? 0 : named->second.count;
        if (matches == 0) {
            reason = "no object \"" + path + "\" in this file";
            return false;
        }
        if (matches > 1) {
            reason = "\"" + path + "\" names " + std::to_string(matches) + " objects";
            return false;
        }
        // Only asks whether the class is registered. Whether the named object has such a component
        // is not decided here: the target gets the object's full component list along with the
        // class name.
        if (!component.empty() && !ComponentRegistry::instance().find(component)) {
            reason = "unknown component class \"" + component + "\"";
            return false;
        }
        t.shownPath = component.empty() ? path : path + ":" + component;
        fill(static_cast<std::size_t>(found), t);
        t.componentClass = component;
        return true;
    }

private:
    static bool bad(std::string& reason, const json& v) {
        reason =
            "expected a reference (\"Root/Child\", \"Root/Child:Class\" or {\"object\": ..., "
            "\"component\": ...}), found " +
            jsonvalue::shown(v);
        return false;
    }

    void fill(std::size_t node, RefTarget& t) const {
        t.object = objects_.empty() ? nullptr : objects_[node];
        t.components = components_[node];
    }

    // Accepts 0 to size - 1: with 3 nodes, 2 passes while 3 and -1 are refused.
    static bool index(const json& v, std::size_t size, std::size_t& out) {
        if (!v.is_number_integer() || v.get<long long>() < 0 ||
            static_cast<std::size_t>(v.get<long long>()) >= size)
            return false;
        out = static_cast<std::size_t>(v.get<long long>());
        return true;
    }

    bool copyForm(const json& v, RefTarget& t, std::string& reason) const {
        // Set before any test so that each early return already carries it. It stays set on
        // success too, so only the return value tells the outcome.
        reason = "bad copy reference " + jsonvalue::shown(v);
        if (auto e = v.find("$external"); e != v.end()) {
            std::size_t k = 0;
            if (!index(*e, b_.externals_.size(), k)) return false;
            t.direct = b_.externals_[k];
            return t.direct != nullptr;
        }
        auto n = v.find("$node");
        std::size_t node = 0;
        if (!index(*n, b_.nodes_.size(), node)) return false;
        fill(node, t);
        // Without "$component" the target keeps all the node's components; {"$node": 2,
        // "$component": 1} narrows it to the second one of node 2.
        if (auto c = v.find("$component"); c != v.end()) {
            std::size_t j = 0;
            if (!index(*c, t.components.size(), j)) return false;
            Component* only = t.components[j];
            t.components = {only};
        }
        return true;
    }

    const SceneBuilder& b_;
    const std::vector<GameObject*>& objects_;
    const std::vector<std::vector<Component*>>& components_;
};

// The nodes point into the document, which must therefore outlive the builder and keep its objects
// in place.
SceneBuilder::SceneBuilder(const SceneDocument& document, std::vector<Object*> externals,
                           bool copyForms)
    : doc_(document), externals_(std::move(externals)), copyForms_(copyForms) {
    for (const ObjectSpec& root : doc_.roots) index(root, -1, "");
}

SceneBuilder::~SceneBuilder() = default;

// Visits a parent before its children: a Root holding A (which holds B) and C gives nodes 0 to 3
// with parents -1, 0, 1, 0. plan() and build() depend on a parent having the lower index.
void SceneBuilder::index(const ObjectSpec& node, int parent, const std::string& parentPath) {
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    nodes_.push_back(Node{&node, parent, path});
    const int self = static_cast<int>(nodes_.size()) - 1;
    // try_emplace keeps the first node of a path and later ones only raise the count. Two children
    // "Lamp" under "Hall" give count 2, which is no error until a reference names "Hall/Lamp".
    Named& named = byPath_.try_emplace(path, Named{self, 0}).first->second;
    ++named.count;
    for (const ObjectSpec& child : node.children) index(child, self, path);
}

bool SceneBuilder::check(LoadError& error, ScenePlanNotes* notes) {
    error = {};
    error.file = doc_.file;
    auto& registry = ComponentRegistry::instance();
    // Stand-ins: made by the registry like the real ones, never attached.
    std::vector<std::vector<std::unique_ptr<Component>>> owned(nodes_.size());
    std::vector<std::vector<Component*>> components(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        for (const ComponentSpec& c : nodes_[i].entry->components) {
            const ComponentClassInfo* info = registry.find(c.type);
            if (!info) {
                error.path = jsonPath(c.path, "type");
                error.reason = "unknown component class \"" + c.type + "\"";
                return false;
            }
            owned[i].push_back(info->make());
            components[i].push_back(owned[i].back().get());
        }
    }
    std::vector<GameObject*> none;
    Resolver resolver(*this, none, components);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const auto& specs = nodes_[i].entry->components;
        for (std::size_t j = 0; j < specs.size(); ++j)
            if (!JsonFieldReader::read(*components[i][j], specs[j].fields, specs[j].path, resolver,
                                       error))
                return false;
    }
    // Runs after the fields are read, so the plan shows components holding the file's values, and
    // before owned releases them.
    if (notes) *notes = ScenePlanReaders::read(plan(owned));
    checked_ = true;
    return true;
}

// Works out world poses and active states without making objects. One pass is enough because a
// parent's entries are filled before its children ask for them.
ScenePlan SceneBuilder::plan(
    const std::vector<std::vector<std::unique_ptr<Component>>>& standIns) const {
    ScenePlan plan;
    plan.resize(nodes_.size());
    std::vector<Transform::WorldPose> poses(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const ObjectSpec& s = *nodes_[i].entry;
        PlannedObject& o = plan[i];
        o.parent = nodes_[i].parent;
        // For a root this is -1 turned into a huge index; it is used only where parent >= 0 has
        // been tested.
        const auto up = static_cast<std::size_t>(o.parent);
        const Transform::WorldPose* above = o.parent < 0 ? nullptr : &poses[up];
        // As build() sets them: the rotation normalized like setLocalRotation does.
        poses[i] = Transform::derivePose(above, s.position, glm::normalize(s.rotation), s.scale);
        o.position = Transform::positionUnder(above, s.position);
        o.rotation = poses[i].rotation;
        o.lossyScale = poses[i].scale;
        // An object under an inactive ancestor counts as inactive even if its own flag is true,
        // since the parent's value already includes everything above it.
        o.activeInHierarchy = s.active && (o.parent < 0 || plan[up].activeInHierarchy);
        for (std::size_t j = 0; j < s.components.size() && j < standIns[i].size(); ++j)
            o.components.push_back({standIns[i][j].get(), s.components[j].enabled});
    }
    return plan;
}

std::vector<GameObject*> SceneBuilder::build(Engine& engine, Transform* parent,
                                             const std::optional<Pose>& rootPose) {
    // Without a passed check the lookups below could give a null class info, which is dereferenced
    // without a test.
    if (!checked_) {
        Log::write("Scene data: " + doc_.file + " was not checked and is not built");
        return {};
    }
    auto& registry = ComponentRegistry::instance();
    std::vector<GameObject*> objects(nodes_.size());
    std::vector<std::vector<Component*>> components(nodes_.size());
    std::vector<GameObject*> roots;
    // Nothing between here and endBuild() returns early, so the two calls stay paired; keep it so
    // when adding error paths.
    engine.beginBuild();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const ObjectSpec& s = *nodes_[i].entry;
        // The parent's object is already in the list, as parents come first. Roots go under the
        // caller's parent, which may be null.
        Transform* under = nodes_[i].parent < 0
                               ? parent
                               : &objects[static_cast<std::size_t>(nodes_[i].parent)]->transform();
        GameObject& o = engine.createObject(s.name, under);
        objects[i] = &o;
        if (nodes_[i].parent < 0) roots.push_back(&o);
        o.tag = s.tag;
        o.layer = s.layer;
        o.transform().setLocalPosition(s.position);
        o.transform().setLocalRotation(s.rotation);
        o.transform().setLocalScale(s.scale);
        for (const ComponentSpec& c : s.components) {
            const ComponentClassInfo* info = registry.find(c.type);  // check() made sure
            Component& made = o.addComponent(info->make());
            if (!c.enabled) made.setEnabled(false);
            components[i].push_back(&made);
        }
    }
    // Created after the loop above has made all objects, so that references can point forward as
    // well as back.
    Resolver resolver(*this, objects, components);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const auto& specs = nodes_[i].entry->components;
        for (std::size_t j = 0; j < specs.size() && j < components[i].size(); ++j) {
            LoadError error;
            error.file = doc_.file;
            // A failure here is logged and the build goes on: the objects already exist, and the
            // remaining components still get their fields.
            if (!JsonFieldReader::read(*components[i][j], specs[j].fields, specs[j].path, resolver,
                                       error))
                Log::write("Scene data: " + error.message());
        }
    }
    // Applied after the file's own transform so that it wins. Further roots keep their places, and
    // the first root keeps its scale.
    if (rootPose && !roots.empty())
        roots.front()->transform().setPositionAndRotation(rootPose->position, rootPose->rotation);
    // Deactivate last, parents first, so children made under them inherit it.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (!nodes_[i].entry->active) objects[i]->SetActive(false);
    engine.endBuild();
    return roots;
}

}  // namespace vh
