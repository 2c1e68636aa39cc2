#pragma once
// What systems read from a scene's plan. The plan's stand-ins live only while
// its file is checked, so each reader takes what it needs then (a note of any
// type); the systems get the notes when the scene is about to be built. A reader
// also says whether the notes call for its system: one that the objects would
// only make as they woke (the navigation world, by its first agent) is then made
// before the build, in time to hear of it.
#include <any>
#include <vector>

#include "engine/core/ScenePlan.h"

namespace vh {

class Engine;

using ScenePlanNotes = std::vector<std::any>;  // by reader

class ScenePlanReaders {
public:
    using Reader = std::any (*)(const ScenePlan& plan);
    using Maker = void (*)(Engine& engine, const std::any& note);
    // At static initialisation; the index of the reader's note.
    static int add(Reader reader, Maker maker);
    static ScenePlanNotes read(const ScenePlan& plan);
    static void makeSystemsFor(Engine& engine, const ScenePlanNotes& notes);

private:
    struct Entry {
        Reader reader;
        Maker maker;
    };
    static std::vector<Entry>& entries();
};

}  // namespace vh
