/*
 * Looks up component classes and methods by name and runs calls described as data. A binding
 * resolves its target object, then the component, then the method; the arguments are checked last,
 * and only then does the call run inside guarded().
 */
#include "engine/core/Reflection.h"

#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace vh {

// A component stands for the object that owns it; null or another kind of Object gives null.
GameObject* pickObject(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) return g;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return nullptr;
}

// Registrations run during static initialisation, in no fixed order across source files, so the
// registry is created by whichever asks first.
ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry r;
    return r;
}

ComponentClassInfo& ComponentRegistry::add(std::string name,
                                           std::function<std::unique_ptr<Component>()> make) {
    // Scenes name classes by this name alone: a second class under it would take
    // over every scene that means the first. At start-up this stops the program.
    if (classes_.count(name))
        throw std::logic_error("component class name \"" + name + "\" is registered twice");
    // The name must serve as the key before it is moved from. Map references survive later
    // insertions, so the returned info stays usable while other classes register.
    ComponentClassInfo& info = classes_[name];
    info.name = std::move(name);
    info.make = std::move(make);
    return info;
}

const ComponentClassInfo* ComponentRegistry::find(std::string_view className) const {
    auto it = classes_.find(className);
    return it == classes_.end() ? nullptr : &it->second;
}

const MethodInfo* ComponentRegistry::findMethod(std::string_view className,
                                                std::string_view method) const {
    const ComponentClassInfo* c = find(className);
    if (!c) return nullptr;
    auto it = c->methods.find(method);
    return it == c->methods.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::classNames() const {
    std::vector<std::string> out;
    for (auto& [n, c] : classes_) out.push_back(n);
    return out;
}

// Counts must match exactly, but Int and Float stand in for each other: a method taking an int
// accepts 2.7, which argValue() truncates to 2.
static bool fits(const MethodInfo& m, const CallArgs& args) {
    if (m.params.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto want = m.params[i], have = args[i].kind;
        bool number = (want == BindingArg::Kind::Int || want == BindingArg::Kind::Float) &&
                      (have == BindingArg::Kind::Int || have == BindingArg::Kind::Float);
        if (want != have && !number) return false;
    }
    return true;
}

bool ComponentRegistry::call(Component& target, std::string_view method, const CallArgs& args) {
    const MethodInfo* m = instance().findMethod(target.className(), method);
    if (!m || !fits(*m, args)) return false;
    // The guard's result is dropped: true means the method was found and started, even if an
    // exception then stopped it.
    guarded(&target, method, [&] { m->call(target, args); });
    return true;
}

// A missing target or component is logged here. An unknown method or unfitting arguments show only
// in the false result.
bool ComponentRegistry::call(const Binding& b) {
    GameObject* g = b.target.get();
    if (!g) {
        Log::write("MissingReference: binding " + b.component + "." + b.method +
                   " stopped: its target is not set");
        return false;
    }
    Component* c = g->componentByClass(b.component);
    if (!c) {
        Log::write("MissingReference: binding " + b.component + "." + b.method +
                   " stopped: " + g->name + " has no " + b.component);
        return false;
    }
    return call(*c, b.method, b.args);
}

}  // namespace vh
