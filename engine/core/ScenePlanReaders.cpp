/*
 * Keeps a list of reader and maker pairs that turn a scene plan into notes and later pass each
 * note to the maker registered beside its reader.
 */
#include "engine/core/ScenePlanReaders.h"

namespace vh {

std::vector<ScenePlanReaders::Entry>& ScenePlanReaders::entries() {
    // Created on first use, so add() works whatever the order of static initialisation.
    static std::vector<Entry> list;
    return list;
}

int ScenePlanReaders::add(Reader reader, Maker maker) {
    entries().push_back({reader, maker});
    return static_cast<int>(entries().size()) - 1;
}

ScenePlanNotes ScenePlanReaders::read(const ScenePlan& plan) {
    ScenePlanNotes notes;
    for (const Entry& e : entries()) notes.push_back(e.reader(plan));
    return notes;
}

void ScenePlanReaders::makeSystemsFor(Engine& engine, const ScenePlanNotes& notes) {
    for (std::size_t i = 0; i < notes.size() && i < entries().size(); ++i)
        entries()[i].maker(engine, notes[i]);
}

}  // namespace vh
