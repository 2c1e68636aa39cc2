/*
 * Looks up a numbered child of a set-piece group, throwing an error that names the group and index
 * when the child is absent.
 */
#include "game/levels/LevelStage.h"

#include <string>

#include "engine/core/MissingReference.h"

vh::GameObject& LevelStage::child(const vh::Ref<vh::GameObject>& group, int index,
                                  const char* groupName) {
    vh::Transform* t = group.require(groupName).transform().GetChild(index);
    if (!t) throw vh::MissingReference(std::string(groupName) + " child " + std::to_string(index));
    return t->gameObject();
}
