#pragma once
// Systems that read a scene's plan before its objects are made. A system the
// objects would only make as they woke (the navigation world, by its first
// agent) registers a reader that makes it for a plan it has work in, so that it
// is there to read the plan; the readers run before the systems hear of it.
#include <vector>

#include "engine/core/ScenePlan.h"

namespace vh {

class Engine;

class ScenePlanReaders {
public:
    using Reader = void (*)(Engine& engine, const ScenePlan& plan);
    // At static initialisation; true, so that it can initialise a flag.
    static bool add(Reader reader);
    static void makeSystemsFor(Engine& engine, const ScenePlan& plan);

private:
    static std::vector<Reader>& readers();
};

}  // namespace vh
