/*
 * Reaches other components by class, method and field name, so callers need not know their types.
 * Methods go through the component registry; bool fields are found by letting the component
 * describe itself to a small visitor, and references go through FieldAccess. A component, method
 * or field that cannot be found by its name throws MissingReference, with a message built to show
 * what was asked for and on which object.
 */
#include "game/player/PeerLink.h"

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/scene_data/FieldAccess.h"

namespace {

// Builds the subject of the error messages, in the form "Class.member on object".
std::string what(const vh::Component& c, std::string_view member) {
    return std::string(c.className()) + "." + std::string(member) + " on " + c.gameObject().name;
}

// Finds the bool field of one name while a component lists its fields.
class BoolFinder : public vh::Fields {
public:
    explicit BoolFinder(std::string_view name) : name_(name) {}
    bool* found = nullptr;

    // The first match wins; a later field of the same name is ignored.
    void field(std::string_view name, bool& v) override {
        if (!found && name == name_) found = &v;
    }
    // Fields of other types are passed over, so an int with the right name still counts as not
    // found.
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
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
    void refField(std::string_view, vh::RefSlot) override {}
    void refArray(std::string_view, std::function<std::size_t()>, std::function<void(std::size_t)>,
                  std::function<vh::RefSlot(std::size_t)>) override {}

private:
    std::string_view name_;
};

// The returned reference points at the variable the component handed to its describe, so it stays
// valid only while that variable lives. A describe that listed a local bool copy would leave it
// dangling.
bool& boolField(vh::Component& component, std::string_view field) {
    BoolFinder finder(field);
    component.describe(finder);
    if (!finder.found) throw vh::MissingReference(what(component, field) + " (no such bool field)");
    return *finder.found;
}

}  // namespace

vh::Component& PeerLink::on(const vh::GameObject& object, std::string_view className) {
    vh::Component* c = object.componentByClass(className);
    if (!c) throw vh::MissingReference(std::string(className) + " on " + object.name);
    return *c;
}

// Adds no check of its own, unlike on: the engine's result goes straight to the caller.
vh::Component* PeerLink::firstInScene(std::string_view className) {
    return vh::Engine::current().findComponentByClass(className, false);
}

// The registry reports failure by returning false, which is turned into an exception here so that
// a mistyped name does not pass unnoticed.
void PeerLink::call(vh::Component& target, std::string_view method, const vh::CallArgs& args) {
    if (!vh::ComponentRegistry::call(target, method, args))
        throw vh::MissingReference(what(target, method) + " (no such registered method)");
}

bool PeerLink::getBool(vh::Component& component, std::string_view field) {
    return boolField(component, field);
}

void PeerLink::setBool(vh::Component& component, std::string_view field, bool value) {
    boolField(component, field) = value;
}

vh::GameObject* PeerLink::refObject(vh::Component& component, std::string_view field) {
    vh::Object* target = nullptr;
    std::string reason;
    // The lookup fills target on success and reason on failure; the reason ends up in the
    // exception's text.
    if (!vh::FieldAccess::refTarget(component, field, -1, target, reason))
        throw vh::MissingReference(what(component, field) + " (" + reason + ")");
    return vh::pickObject(target);
}

// Wraps each number as an Int argument in the order given, so {2, 5} becomes two arguments holding
// 2 and 5.
vh::CallArgs PeerLink::ints(std::initializer_list<int> values) {
    vh::CallArgs args;
    for (int v : values) {
        vh::BindingArg a;
        a.kind = vh::BindingArg::Kind::Int;
        a.i = v;
        args.push_back(a);
    }
    return args;
}
