#pragma once
// Reaches collaborators of other subsystems by class and field name, so a
// component does not depend on their headers (the chaser from the director, the
// status from the player, the chase camera from the story). Every miss throws
// MissingReference, so the caller's operation stops at that step through the
// guard, as with any empty scene reference.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

class ClassLinks {
public:
    // The first component of that class on the object.
    static vh::Component& require(const vh::GameObject& object, std::string_view className);
    // The first component of that class in the scene, on an active object; null when none.
    static vh::Component* firstInScene(std::string_view className);
    // Components of that class on `root` and its descendants that are active in the
    // hierarchy, depth first (the first of the class on each object); disabled
    // components are included.
    static std::vector<vh::Component*> inActiveChildren(const vh::GameObject& root,
                                                        std::string_view className);

    // Runs a registered method of the component. An unregistered method or arguments
    // that do not fit stop the caller with one log line naming the call.
    static void call(vh::Component& target, std::string_view method, const vh::CallArgs& args = {});
    static vh::CallArgs ints(std::initializer_list<int> values);

    // The bool field of that name, or null when the component has none.
    static bool* findBool(vh::Component& component, std::string_view field);
    static bool& requireBool(vh::Component& component, std::string_view field);
    // The first component on the object with a bool field of that name.
    static vh::Component& requireWithBool(const vh::GameObject& object, std::string_view field);

    // Points a reference field (or element `index` of a reference array) at `target`;
    // a component reference takes the component of its type on a target object.
    static void setRefField(vh::Component& component, std::string_view field, vh::Object& target);
    static void setRefElement(vh::Component& component, std::string_view field, std::size_t index,
                              vh::Object& target);
    // The object a reference field points at; null when the reference is empty.
    static vh::GameObject* refObject(vh::Component& component, std::string_view field);
};
