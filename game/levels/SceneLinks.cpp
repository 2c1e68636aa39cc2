/*
 * Reaches components, methods and reference fields by name, so callers need not know the concrete
 * class. Fields are set by passing a visitor through the component's own describe, calls go
 * through the component registry, and searches walk the active part of an object tree. A name that
 * cannot be resolved throws a missing-reference error, except in the tree search, which simply
 * returns fewer results.
 */
#include "game/levels/SceneLinks.h"

#include <functional>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"

namespace {

// Builds the "Class.member on object" part shared by the error messages below.
std::string what(const vh::Component& c, std::string_view member) {
    return std::string(c.className()) + "." + std::string(member) + " on " + c.gameObject().name;
}

// Visits a component's fields and points the reference field of one name at a target.
class RefFieldSetter : public vh::Fields {
public:
    // Keeps a view of the name and a reference to the target, so both must outlive the setter;
    // setRefField uses it only within one call.
    RefFieldSetter(std::string_view name, vh::Object& target) : name_(name), target_(target) {}
    // Two flags let the caller tell a misspelt field, where found stays false, from a target of
    // the wrong type, where found is true but accepted is false.
    bool found = false;
    bool accepted = false;

    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, bool&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, vh::Vec2&) override {}
    void field(std::string_view, vh::Vec3&) override {}
    void field(std::string_view, vh::Quat&) override {}
    void field(std::string_view, std::vector<int>&) override {}
    void field(std::string_view, std::vector<float>&) override {}
    void field(std::string_view, std::vector<bool>&) override {}
    void field(std::string_view, std::vector<std::string>&) override {}
    void field(std::string_view, std::vector<vh::Vec3>&) override {}
    void field(std::string_view, std::vector<vh::Binding>&) override {}
    void enumField(std::string_view, int&, const std::vector<std::string_view>&) override {}
    // Reference arrays are skipped as well, so an element of a list cannot be set this way and its
    // name is reported as not found.
    void refArray(std::string_view, std::function<std::size_t()>, std::function<void(std::size_t)>,
                  std::function<vh::RefSlot(std::size_t)>) override {}
    void refField(std::string_view name, vh::RefSlot slot) override {
        // Only the first field of that name is touched; a later duplicate is ignored.
        if (name != name_ || found) return;
        found = true;
        vh::Object* target = &target_;
        // A component reference takes the component of its type on the given object.
        if (!slot.toObject)
            if (auto* object = dynamic_cast<vh::GameObject*>(&target_)) target = slot.pick(*object);
        // The pick may yield null when the object lacks a fitting component; that counts as not
        // accepted, and the field keeps its old value.
        accepted = target && slot.set(target);
    }

private:
    std::string_view name_;
    vh::Object& target_;
};

// Adds a parent before its children, and children in their order under it. An inactive object, or
// one about to be destroyed, cuts off its whole subtree.
void collect(const vh::GameObject& object, std::string_view className,
             std::vector<vh::Component*>& out) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    // One per object: the behaviours searched for are never stacked on one object.
    if (vh::Component* c = object.componentByClass(className)) out.push_back(c);
    for (vh::Transform* child : object.transform().children())
        collect(child->gameObject(), className, out);
}

}  // namespace

vh::Component& SceneLinks::require(const vh::GameObject& object, std::string_view className) {
    vh::Component* c = object.componentByClass(className);
    if (!c) throw vh::MissingReference(std::string(className) + " on " + object.name);
    return *c;
}

// The registry reports an unknown method by returning false, which is turned into an error here so
// that a wrong name does not pass silently.
void SceneLinks::call(vh::Component& target, std::string_view method, const vh::CallArgs& args) {
    if (!vh::ComponentRegistry::call(target, method, args))
        throw vh::MissingReference(what(target, method) + " (no such registered method)");
}

void SceneLinks::setRefField(vh::Component& component, std::string_view field,
                             vh::Object& target) {
    RefFieldSetter setter(field, target);
    component.describe(setter);
    if (!setter.found) throw vh::MissingReference(what(component, field) + " (no such field)");
    if (!setter.accepted)
        throw vh::MissingReference(what(component, field) + " (the target does not fit)");
}

// The root itself is included when it has the component; an inactive root gives an empty list.
std::vector<vh::Component*> SceneLinks::inActiveChildren(const vh::GameObject& root,
                                                         std::string_view className) {
    std::vector<vh::Component*> out;
    collect(root, className, out);
    return out;
}

// Wraps plain integers as call arguments in the given order, so {2, 5} becomes two Int arguments;
// an empty list gives a call without arguments.
vh::CallArgs SceneLinks::ints(std::initializer_list<int> values) {
    vh::CallArgs args;
    for (int v : values) {
        vh::BindingArg a;
        a.kind = vh::BindingArg::Kind::Int;
        a.i = v;
        args.push_back(a);
    }
    return args;
}
