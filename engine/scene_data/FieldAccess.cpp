/*
 * Reaches single fields of a component by name. Names and reference targets come from running the
 * component's describe() with a visitor that records what it is shown, while get() and set() go
 * through the JSON writer and reader, so values have the same form as in files. Nothing is kept
 * between calls; each one walks the component anew.
 */
#include "engine/scene_data/FieldAccess.h"

#include "engine/core/Reflection.h"
#include "engine/scene_data/JsonFieldReader.h"
#include "engine/scene_data/JsonFieldWriter.h"
#include "engine/scene_data/SceneWriter.h"

namespace vh {

namespace {

// Visits every field, remembering names and the one reference asked for.
class FieldVisitor : public Fields {
public:
    // A negative index asks for a single reference, zero or more for an element of a reference
    // array. The defaults serve fieldNames(), which reads only the collected names.
    explicit FieldVisitor(std::string_view wanted = {}, int index = -1)
        : wanted_(wanted), index_(index) {}
    std::vector<std::string> names;
    // `inRange` starts true because only an array lookup can fail that way; a single reference
    // never touches it.
    bool found = false, isRef = false, inRange = true;
    Object* target = nullptr;

    void field(std::string_view n, int&) override { note(n); }
    void field(std::string_view n, float&) override { note(n); }
    void field(std::string_view n, bool&) override { note(n); }
    void field(std::string_view n, std::string&) override { note(n); }
    void field(std::string_view n, Vec2&) override { note(n); }
    void field(std::string_view n, Vec3&) override { note(n); }
    void field(std::string_view n, Quat&) override { note(n); }
    void field(std::string_view n, std::vector<int>&) override { note(n); }
    void field(std::string_view n, std::vector<float>&) override { note(n); }
    void field(std::string_view n, std::vector<bool>&) override { note(n); }
    void field(std::string_view n, std::vector<std::string>&) override { note(n); }
    void field(std::string_view n, std::vector<Vec3>&) override { note(n); }
    void field(std::string_view n, std::vector<Binding>&) override { note(n); }
    void enumField(std::string_view n, int&, const std::vector<std::string_view>&) override {
        note(n);
    }
    // Asking for an element of a single reference leaves `found` true and `isRef` false, which
    // refTarget() reports as "is not an array of references".
    void refField(std::string_view n, RefSlot slot) override {
        if (!note(n)) return;
        isRef = index_ < 0;
        if (isRef) target = slot.get();
    }
    void refArray(std::string_view n, std::function<std::size_t()> size,
                  std::function<void(std::size_t)>,
                  std::function<RefSlot(std::size_t)> at) override {
        // The negative index must be turned away before the cast below, which would make it a huge
        // unsigned number.
        if (!note(n) || index_ < 0) return;
        isRef = true;
        // With three elements, index 2 is fetched, while index 3 clears `inRange` and `at` is not
        // called.
        inRange = static_cast<std::size_t>(index_) < size();
        if (inRange) target = at(static_cast<std::size_t>(index_)).get();
    }
    void shown(std::string_view n, const ShownValue&) override { note(n); }
    void shownRef(std::string_view n, Object* shownTarget) override {
        if (!note(n)) return;
        isRef = index_ < 0;
        if (isRef) target = shownTarget;
    }

private:
    // Records every name, but returns true only for the first one that matches, so a later field
    // of the same name cannot replace the target.
    bool note(std::string_view n) {
        names.emplace_back(n);
        if (n != wanted_ || found) return false;
        found = true;
        return true;
    }
    // A view, not a copy: the caller's string must outlive the visitor.
    std::string_view wanted_;
    int index_;
};

}  // namespace

std::vector<std::string> FieldAccess::fieldNames(std::string_view className) {
    const ComponentClassInfo* info = ComponentRegistry::instance().find(className);
    if (!info) return {};
    // describe() needs an instance, so a temporary one is made just to list its fields.
    auto sample = info->make();
    FieldVisitor v;
    sample->describe(v);
    return v.names;
}

std::optional<nlohmann::json> FieldAccess::get(Component& component, std::string_view name) {
    // Writes out all readable fields to pick one, so reading many fields of a component this way
    // repeats the whole work each time.
    nlohmann::json all = JsonFieldWriter::readable(component, &SceneWriter::pathOf);
    auto it = all.find(name);
    if (it == all.end()) return std::nullopt;
    return *it;
}

bool FieldAccess::set(Component& component, std::string_view name, const nlohmann::json& value,
                      std::string& reason) {
    // A one-key object lets the ordinary field reader do the conversion and the checks. `reason`
    // is touched only when it refuses.
    nlohmann::json one = nlohmann::json::object();
    one[std::string(name)] = value;
    NoReferences noRefs;
    LoadError error;
    if (JsonFieldReader::read(component, one, std::string(component.className()), noRefs, error))
        return true;
    reason = error.reason;
    return false;
}

bool FieldAccess::refTarget(Component& component, std::string_view name, int index, Object*& target,
                            std::string& reason) {
    FieldVisitor v(name, index);
    component.describe(v);
    const std::string what = std::string(component.className()) + "." + std::string(name);
    // The three tests go from general to narrow, and each result means something only if the one
    // before held. `target` is written after all have passed, and may then be null for an empty
    // reference.
    if (!v.found) {
        reason = what + " is not a field";
        return false;
    }
    if (!v.isRef) {
        reason =
            index >= 0 ? what + " is not an array of references" : what + " is not a reference";
        return false;
    }
    if (!v.inRange) {
        reason = what + " has no element " + std::to_string(index);
        return false;
    }
    target = v.target;
    return true;
}

}  // namespace vh
