#pragma once
// Typed lookups of a component's collaborators. A miss throws MissingReference
// naming what was wanted ("StatusC on Police"), so the caller's operation stops
// at that step through the guard, as with any empty scene reference.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"

// The first component of type T on `object`; `name` is what a miss reports.
template <class T>
T& requirePeer(const vh::GameObject& object, std::string_view name = T::kClassName) {
    if (T* c = object.GetComponent<T>()) return *c;
    throw vh::MissingReference(std::string(name) + " on " + object.name);
}

// The first T in the scene on an active object, enabled or not; null when none.
template <class T>
T* firstActiveInScene() {
    for (const auto& object : vh::Engine::current().objects())
        if (!object->destroyPending() && object->activeInHierarchy())
            if (T* c = object->GetComponent<T>()) return c;
    return nullptr;
}

// The first T on `root` and on each of its descendants that are active in the
// hierarchy, depth first; disabled components are included.
template <class T>
void collectActive(const vh::GameObject& root, std::vector<T*>& out) {
    if (!root.activeInHierarchy() || root.destroyPending()) return;
    if (T* c = root.GetComponent<T>()) out.push_back(c);
    for (vh::Transform* child : root.transform().children())
        collectActive(child->gameObject(), out);
}

template <class T>
std::vector<T*> inActiveChildren(const vh::GameObject& root) {
    std::vector<T*> out;
    collectActive(root, out);
    return out;
}
