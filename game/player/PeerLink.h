#pragma once
// Collaborators of the player that other subsystems own (the fighter's status,
// the attack component, the health bar, the day/night cycle, the bullies), reached
// by class name so the player does not depend on their headers. Every miss throws
// MissingReference, so the calling operation stops at that step through the
// guard, as with any empty scene reference.
#include <string_view>

#include "engine/core/Reflection.h"

class PeerLink {
public:
    // The first component of that class on the object.
    static vh::Component& on(const vh::GameObject& object, std::string_view className);
    // The first component of that class in the scene, on an active object; null when none.
    static vh::Component* firstInScene(std::string_view className);
    // Runs a registered method; an unknown method or unfitting arguments stop the caller.
    static void call(vh::Component& target, std::string_view method, const vh::CallArgs& args = {});
    // A serialized bool field, read or written in place.
    static bool getBool(vh::Component& component, std::string_view field);
    static void setBool(vh::Component& component, std::string_view field, bool value);
    // The object a reference field points at; null when the reference is empty.
    static vh::GameObject* refObject(vh::Component& component, std::string_view field);

    static vh::CallArgs ints(std::initializer_list<int> values);
};
