/*
 * Looks up components by class name and fields by the names their describe methods list.
 * FieldFinder is handed to describe as a visitor and keeps access to the matching field, through
 * which the bool and reference functions then work. Setting a reference goes through point, which
 * fits the target to the slot. Failed requirements become MissingReference with a text naming the
 * place, while findBool, firstInScene and inActiveChildren report a miss by a null or empty
 * result.
 */
#include "game/common/ClassLinks.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MissingReference.h"
#include "engine/scene_data/FieldAccess.h"

namespace {

// Builds the place named in error texts, such as "Pemrik.lookAt.arrow on Pointer" for the field
// arrow on an object called Pointer.
std::string what(const vh::Component& c, std::string_view member) {
    return std::string(c.className()) + "." + std::string(member) + " on " + c.gameObject().name;
}

// Keeps hold of the first field with the wanted name while a component lists them.
class FieldFinder : public vh::FieldVisitor {
public:
    // The name is kept as a view, so its text must outlive the finder. Here each finder lives
    // within a single call.
    explicit FieldFinder(std::string_view name) : name_(name) {}
    bool* boolField = nullptr;
    bool isRef = false;
    vh::RefSlot ref;
    // Both functions stay empty until refArray claims the name, and setRefElement reads an empty
    // arrayAt as "no such array".
    std::function<std::size_t()> arraySize;
    std::function<vh::RefSlot(std::size_t)> arrayAt;

    void field(std::string_view name, bool& v) override {
        if (claim(name)) boolField = &v;
    }
    void refField(std::string_view name, vh::RefSlot slot) override {
        if (!claim(name)) return;
        isRef = true;
        ref = std::move(slot);
    }
    void refArray(std::string_view name, std::function<std::size_t()> size, std::function<void(std::size_t)>,
                  std::function<vh::RefSlot(std::size_t)> at) override {
        if (!claim(name)) return;
        arraySize = std::move(size);
        arrayAt = std::move(at);
    }

private:
    // Only the first field of that name among the kinds handled here is taken. A bool found under
    // a name wanted as a reference leaves isRef false, and the caller throws.
    bool claim(std::string_view name) {
        if (found_ || name != name_) return false;
        found_ = true;
        return true;
    }
    std::string_view name_;
    bool found_ = false;
};

// Sets a reference slot; a component reference takes its component on a target object.
bool point(vh::RefSlot& slot, vh::Object& target) {
    vh::Object* value = &target;
    // A slot that does not take objects gets the component that pick finds on a game object. If
    // pick finds none, value is null and the result is false without calling set.
    if (!slot.toObject)
        if (auto* object = dynamic_cast<vh::GameObject*>(&target)) value = slot.pick(*object);
    return value && slot.set(value);
}

void collect(const vh::GameObject& object, std::string_view className, std::vector<vh::Component*>& out) {
    // Returning here drops the whole branch, since nothing below an inactive object can be active
    // in the hierarchy.
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    // One per object: the behaviours searched for are never stacked on one object.
    if (vh::Component* c = object.componentByClass(className)) out.push_back(c);
    for (vh::Transform* child : object.transform().children()) collect(child->gameObject(), className, out);
}

}  // namespace

vh::Component& ClassLinks::require(const vh::GameObject& object, std::string_view className) {
    vh::Component* c = object.componentByClass(className);
    if (!c) throw vh::MissingReference(std::string(className) + " on " + object.name);
    return *c;
}

vh::Component* ClassLinks::firstInScene(std::string_view className) {
    return vh::Engine::current().findComponentByClass(className, false);
}

std::vector<vh::Component*> ClassLinks::inActiveChildren(const vh::GameObject& root,
                                                         std::string_view className) {
    std::vector<vh::Component*> out;
    collect(root, className, out);
    return out;
}

void ClassLinks::call(vh::Component& target, std::string_view method, const vh::CallArgs& args) {
    if (!vh::ComponentRegistry::call(target, method, args))
        throw vh::MissingReference(what(target, method) + " (no such registered method)");
}

// Wraps each number as an Int argument in the order given, so 2 and 5 become the first and second
// arguments for call.
vh::CallArgs ClassLinks::ints(std::initializer_list<int> values) {
    vh::CallArgs args;
    for (int v : values) {
        vh::BindingArg a;
        a.kind = vh::BindingArg::Kind::Int;
        a.i = v;
        args.push_back(a);
    }
    return args;
}

// The pointer leads to the bool that describe handed over, so writing through it changes the
// component's own field. It must not be used once the component is gone.
bool* ClassLinks::findBool(vh::Component& component, std::string_view field) {
    FieldFinder finder(field);
    component.describe(finder);
    return finder.boolField;
}

bool& ClassLinks::requireBool(vh::Component& component, std::string_view field) {
    bool* flag = findBool(component, field);
    if (!flag) throw vh::MissingReference(what(component, field) + " (no such bool field)");
    return *flag;
}

vh::Component& ClassLinks::requireWithBool(const vh::GameObject& object, std::string_view field) {
    // Components are asked in their order on the object, and a field of the same name but another
    // type does not count as a match.
    for (const auto& c : object.components())
        if (findBool(*c, field)) return *c;
    throw vh::MissingReference("a component with " + std::string(field) + " on " + object.name);
}

void ClassLinks::setRefField(vh::Component& component, std::string_view field, vh::Object& target) {
    FieldFinder finder(field);
    component.describe(finder);
    // Checked before point, because a slot that was never claimed is only a default one.
    if (!finder.isRef) throw vh::MissingReference(what(component, field) + " (no such field)");
    if (!point(finder.ref, target))
        throw vh::MissingReference(what(component, field) + " (the target does not fit)");
}

void ClassLinks::setRefElement(vh::Component& component, std::string_view field, std::size_t index,
                               vh::Object& target) {
    FieldFinder finder(field);
    component.describe(finder);
    if (!finder.arrayAt) throw vh::MissingReference(what(component, field) + " (no such array)");
    // The array is not grown to fit: with three elements, index 2 is accepted and index 3 throws.
    if (index >= finder.arraySize())
        throw vh::MissingReference(what(component, field) + "[" + std::to_string(index) + "]");
    // The slot needs a variable of its own, as point takes a non-const reference and cannot bind
    // to a temporary.
    vh::RefSlot slot = finder.arrayAt(index);
    if (!point(slot, target)) throw vh::MissingReference(what(component, field) + " (the target does not fit)");
}

vh::GameObject* ClassLinks::refObject(vh::Component& component, std::string_view field) {
    vh::Object* target = nullptr;
    std::string reason;
    if (!vh::FieldAccess::refTarget(component, field, -1, target, reason))
        throw vh::MissingReference(what(component, field) + " (" + reason + ")");
    return vh::pickObject(target);
}
