#pragma once
// The stages of a set-piece group: its children, addressed by index. A group or
// child the scene does not have stops the caller like any missing reference.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LevelStage {
public:
    // Child `index` of the group; `groupName` names the field in the log line.
    static vh::GameObject& child(const vh::Ref<vh::GameObject>& group, int index,
                                 const char* groupName);
    static void set(const vh::Ref<vh::GameObject>& group, int index, bool active,
                    const char* groupName) {
        child(group, index, groupName).SetActive(active);
    }
};
