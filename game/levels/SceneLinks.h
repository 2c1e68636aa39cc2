#pragma once
// Reaches collaborators that the level scene names by class: components of other
// subsystems that the director and the outcome controller call, set or switch
// without including them. Every miss throws MissingReference, so the caller's
// operation stops at that step through the guard, as with any empty scene reference.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

class SceneLinks {
public:
    // The first component of that class on the object.
    static vh::Component& require(const vh::GameObject& object, std::string_view className);
    // Runs a registered method of the component. An unregistered method or arguments
    // that do not fit stop the caller with one log line naming the call.
    static void call(vh::Component& target, std::string_view method, const vh::CallArgs& args = {});
    // Points a reference field of the component at `target`.
    static void setRefField(vh::Component& component, std::string_view field, vh::Object& target);
    // Components of that class on `root` and its descendants that are active in the
    // hierarchy, depth first (the first of the class on each object); disabled
    // components are included.
    static std::vector<vh::Component*> inActiveChildren(const vh::GameObject& root,
                                                        std::string_view className);

    static vh::CallArgs ints(std::initializer_list<int> values);
};
