#include "engine/core/ScenePlanReaders.h"

namespace vh {

std::vector<ScenePlanReaders::Reader>& ScenePlanReaders::readers() {
    static std::vector<Reader> list;
    return list;
}

bool ScenePlanReaders::add(Reader reader) {
    readers().push_back(reader);
    return true;
}

void ScenePlanReaders::makeSystemsFor(Engine& engine, const ScenePlan& plan) {
    for (Reader r : readers()) r(engine, plan);
}

}  // namespace vh
