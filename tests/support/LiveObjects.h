#pragma once
// Counting and finding the objects of a name that are not about to be destroyed.
#include <string>

#include "engine/core/Engine.h"

namespace vh::testing {

inline int countLive(const Engine& engine, const std::string& name) {
    int n = 0;
    for (auto& o : engine.objects())
        if (o->name == name && !o->destroyPending()) ++n;
    return n;
}

inline GameObject* findLive(const Engine& engine, const std::string& name) {
    for (auto& o : engine.objects())
        if (o->name == name && !o->destroyPending()) return o.get();
    return nullptr;
}

}  // namespace vh::testing
