#pragma once
// Serialized fields of a component reached by name, for collaborators the story
// scene names only by class or by field (the chase camera's viewpoints, the
// companions' following flag). A missing field throws MissingReference, so the
// caller's operation stops at that step through the guard.
#include <string_view>

namespace vh {
class Component;
class GameObject;
class Object;
}  // namespace vh

class FieldLinks {
public:
    // The bool field of that name, or null when the component has none.
    static bool* findBool(vh::Component& component, std::string_view field);
    // The first component on the object with a bool field of that name.
    static vh::Component& requireWithBool(const vh::GameObject& object, std::string_view field);
    static bool& requireBool(vh::Component& component, std::string_view field);
    // Points element `index` of a reference-array field at `target`.
    static void setRefElement(vh::Component& component, std::string_view field, std::size_t index,
                              vh::Object& target);
};
