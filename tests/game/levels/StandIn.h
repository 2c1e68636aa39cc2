#pragma once
// Collaborators the level scene reaches by class name (the guardian set-up, the
// hiding component, the camera orbit, the friends' motor, the fighters' status,
// the movement controller). When the game registers the real class, the scene
// gets the real one; until then a stand-in of that class name records the calls
// made to it and exposes the fields the director and the outcome controller use.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace levels_testing {

class StandIn : public vh::Component {
public:
    explicit StandIn(std::string className) : className_(std::move(className)) {}
    std::string_view className() const override { return className_; }

    std::map<std::string, vh::Ref<vh::GameObject>> refs;  // reference fields by name
    std::vector<std::string> calls;                       // "method" or "method(a,b)"

    void describe(vh::Fields& f) override {
        for (auto& [name, ref] : refs) f.field(name, ref);
    }

private:
    std::string className_;
};

struct StandInMethod {
    std::string name;
    int intArgs = 0;
};

inline std::set<std::string>& standInClasses() {
    static std::set<std::string> names;
    return names;
}

// Registers a recording class under `className` unless the game has its own.
inline void registerStandIn(const std::string& className, const std::vector<StandInMethod>& methods) {
    auto& registry = vh::ComponentRegistry::instance();
    if (registry.find(className) && !standInClasses().count(className)) return;
    standInClasses().insert(className);
    vh::ComponentClassInfo& info =
        registry.add(className, [className] { return std::make_unique<StandIn>(className); });
    for (const StandInMethod& m : methods) {
        vh::MethodInfo method;
        method.params.assign(static_cast<std::size_t>(m.intArgs), vh::BindingArg::Kind::Int);
        method.call = [name = m.name](vh::Component& c, const vh::CallArgs& args) {
            std::string call = name;
            if (!args.empty()) {
                call += "(";
                for (std::size_t i = 0; i < args.size(); ++i)
                    call += (i ? "," : "") + std::to_string(args[i].i);
                call += ")";
            }
            static_cast<StandIn&>(c).calls.push_back(call);
        };
        info.methods[m.name] = std::move(method);
    }
}

inline bool isStandIn(const std::string& className) { return standInClasses().count(className) != 0; }

// Adds the game's component of that class, or its stand-in.
inline vh::Component& addByClass(vh::GameObject& object, const std::string& className) {
    const vh::ComponentClassInfo* info = vh::ComponentRegistry::instance().find(className);
    if (!info) throw std::logic_error("no class " + className);
    return object.addComponent(info->make());
}

inline StandIn* standIn(vh::Component* c) { return dynamic_cast<StandIn*>(c); }

}  // namespace levels_testing
