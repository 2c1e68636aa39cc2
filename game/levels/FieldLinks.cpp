/*
 * Reaches a component's fields by name through its describe method. A FieldFinder poses as the
 * Fields visitor, ignores names other than the wanted one and keeps a pointer to the bool or the
 * accessors of the reference array. The find and require functions run one describe pass per
 * component and read the result from the finder; setRefElement writes through the slot it gets.
 */
#include "game/levels/FieldLinks.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"

namespace {

// Visits a component's fields and keeps hold of the one with the wanted name.
class FieldFinder : public vh::Fields {
public:
    // The name is held as a view, so its text must outlive the finder; the callers here use the
    // finder only within one call.
    explicit FieldFinder(std::string_view name) : name_(name) {}
    bool* boolField = nullptr;
    bool found = false;
    std::function<std::size_t()> arraySize;
    std::function<vh::RefSlot(std::size_t)> arrayAt;

    void field(std::string_view name, bool& v) override {
        if (claim(name)) boolField = &v;
    }
    void refArray(std::string_view name, std::function<std::size_t()> size,
                  std::function<void(std::size_t)>,
                  std::function<vh::RefSlot(std::size_t)> at) override {
        if (!claim(name)) return;
        arraySize = std::move(size);
        arrayAt = std::move(at);
    }
    // The remaining types only claim the name. A wanted name that belongs to an int, say, leaves
    // boolField and arrayAt empty, and the callers treat that as not found.
    void field(std::string_view name, int&) override { claim(name); }
    void field(std::string_view name, float&) override { claim(name); }
    void field(std::string_view name, std::string&) override { claim(name); }
    void field(std::string_view name, vh::Vec2&) override { claim(name); }
    void field(std::string_view name, vh::Vec3&) override { claim(name); }
    void field(std::string_view name, vh::Quat&) override { claim(name); }
    void field(std::string_view name, std::vector<int>&) override { claim(name); }
    void field(std::string_view name, std::vector<float>&) override { claim(name); }
    void field(std::string_view name, std::vector<bool>&) override { claim(name); }
    void field(std::string_view name, std::vector<std::string>&) override { claim(name); }
    void field(std::string_view name, std::vector<vh::Vec3>&) override { claim(name); }
    void field(std::string_view name, std::vector<vh::Binding>&) override { claim(name); }
    void enumField(std::string_view name, int&, const std::vector<std::string_view>&) override {
        claim(name);
    }
    void refField(std::string_view name, vh::RefSlot) override { claim(name); }

private:
    bool claim(std::string_view name) {
        // The first field with the name wins; later ones with the same name are ignored.
        if (found || name != name_) return false;
        found = true;
        return true;
    }
    std::string_view name_;
};

std::string what(const vh::Component& c, std::string_view field) {
    return std::string(c.className()) + "." + std::string(field) + " on " + c.gameObject().name;
}

}  // namespace

bool* FieldLinks::findBool(vh::Component& component, std::string_view field) {
    FieldFinder finder(field);
    component.describe(finder);
    // The pointer leads to the variable that describe handed over, not to the finder, so it stays
    // usable after the finder is gone, for as long as that variable lives.
    return finder.boolField;
}

vh::Component& FieldLinks::requireWithBool(const vh::GameObject& object, std::string_view field) {
    // Components are tried in the object's order, and the first with a bool of that name is
    // returned.
    for (const auto& c : object.components())
        if (findBool(*c, field)) return *c;
    throw vh::MissingReference("a component with " + std::string(field) + " on " + object.name);
}

bool& FieldLinks::requireBool(vh::Component& component, std::string_view field) {
    bool* flag = findBool(component, field);
    if (!flag) throw vh::MissingReference(what(component, field) + " (no such bool field)");
    return *flag;
}

void FieldLinks::setRefElement(vh::Component& component, std::string_view field,
                               std::size_t index, vh::Object& target) {
    FieldFinder finder(field);
    component.describe(finder);
    if (!finder.arrayAt) throw vh::MissingReference(what(component, field) + " (no such array)");
    // The array is not grown here: with 2 elements, index 1 is accepted and index 2 throws.
    if (index >= finder.arraySize())
        throw vh::MissingReference(what(component, field) + "[" + std::to_string(index) + "]");
    vh::RefSlot slot = finder.arrayAt(index);
    vh::Object* value = &target;
    // A slot that holds objects gets the target as it is. For other slots, a GameObject target
    // goes through pick, which chooses what the slot can hold; a target that is not a GameObject
    // is passed on unchanged.
    if (!slot.toObject)
        if (auto* object = dynamic_cast<vh::GameObject*>(&target)) value = slot.pick(*object);
    if (!value || !slot.set(value))
        throw vh::MissingReference(what(component, field) + " cannot take " +
                                   (dynamic_cast<vh::GameObject*>(&target)
                                        ? dynamic_cast<vh::GameObject*>(&target)->name
                                        : std::string("that target")));
}
