/*
 * Walks live objects depth first and builds their JSON, each object holding its components and
 * then its children. The namer passes unchanged through the recursion and decides how references
 * are written. A whole scene is that walk from each root, with pathOf as the namer.
 */
#include "engine/scene_data/SceneWriter.h"

#include "engine/core/Engine.h"
#include "engine/scene_data/JsonValues.h"

namespace vh {

using nlohmann::json;

json SceneWriter::writeObject(GameObject& o, const JsonFieldWriter::Namer& namer) {
    json out = json::object();
    out["name"] = o.name;
    out["tag"] = o.tag;
    out["layer"] = o.layer;
    out["active"] = o.activeSelf();
    const Transform& t = o.transform();
    out["transform"] = {{"position", jsonvalue::vec3(t.localPosition())},
                        {"rotation", jsonvalue::rotation(t.localRotation())},
                        {"scale", jsonvalue::vec3(t.localScale())}};
    json components = json::array();
    for (Component* c : o.GetComponents<Component>())
        components.push_back(JsonFieldWriter::write(*c, namer));
    out["components"] = components;
    json children = json::array();
    // A child waiting to be destroyed is left out with everything below it. The object passed in
    // is not tested, so that choice stays with the caller.
    for (Transform* child : t.children())
        if (!child->gameObject().destroyPending())
            children.push_back(writeObject(child->gameObject(), namer));
    out["children"] = children;
    return out;
}

json SceneWriter::writeScene(Engine& engine) {
    json objects = json::array();
    for (GameObject* root : engine.roots())
        objects.push_back(writeObject(*root, &SceneWriter::pathOf));
    return {{"objects", objects}};
}

// Builds the path from the object upwards: for a Text on Panel under Canvas it starts as "Panel",
// becomes "Canvas/Panel" and ends as "Canvas/Panel:Text". A target that yields no object is
// written as JSON null.
json SceneWriter::pathOf(Object* target) {
    GameObject* g = pickObject(target);
    if (!g) return nullptr;
    std::string path = g->name;
    for (Transform* p = g->transform().parent(); p; p = p->parent())
        path = p->gameObject().name + "/" + path;
    if (auto* c = dynamic_cast<Component*>(target)) path += ":" + std::string(c->className());
    return path;
}

}  // namespace vh
