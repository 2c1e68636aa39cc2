#pragma once
// Collaborators of the player that tests add by class name (the fighter's
// status, the attack component, the health bar, the day/night cycle, the bully). When the game
// registers the real class, tests get the real one; until then a recording double of that class
// name exposes the fields the player reads and writes and records the calls made to it.
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace player_testing {

class RecordingPeer : public vh::Component {
public:
    explicit RecordingPeer(std::string className) : className_(std::move(className)) {}
    std::string_view className() const override { return className_; }

    std::map<std::string, bool> bools;                    // bool fields by name
    std::map<std::string, vh::Ref<vh::GameObject>> refs;  // reference fields by name
    std::vector<std::string> calls;                       // "method" or "method(a)"

    void describe(vh::Fields& f) override {
        for (auto& [name, value] : bools) f.field(name, value);
        for (auto& [name, ref] : refs) f.field(name, ref);
    }

private:
    std::string className_;
};

struct PeerSpec {
    std::vector<std::string> bools;
    std::vector<std::string> refs;
    std::vector<std::pair<std::string, int>> methods;  // name, number of int arguments
};

inline std::set<std::string>& peerDoubles() {
    static std::set<std::string> names;
    return names;
}

// Registers a recording double under `className` unless the game has its own.
inline void registerPeer(const std::string& className, const PeerSpec& shape) {
    auto& registry = vh::ComponentRegistry::instance();
    if (registry.find(className) && !peerDoubles().count(className)) return;
    peerDoubles().insert(className);
    vh::ComponentClassInfo& info = registry.add(className, [className, shape] {
        auto peer = std::make_unique<RecordingPeer>(className);
        for (const std::string& b : shape.bools) peer->bools[b] = false;
        for (const std::string& r : shape.refs) peer->refs[r] = {};
        return peer;
    });
    for (const auto& [name, intArgs] : shape.methods) {
        vh::MethodInfo method;
        method.params.assign(static_cast<std::size_t>(intArgs), vh::BindingArg::Kind::Int);
        method.call = [name = name](vh::Component& c, const vh::CallArgs& args) {
            std::string call = name;
            if (!args.empty()) call += "(" + std::to_string(args[0].i) + ")";
            static_cast<RecordingPeer&>(c).calls.push_back(call);
        };
        info.methods[name] = std::move(method);
    }
}

inline void registerPlayerPeers() {
    registerPeer("StatusC", {{"freeze", "dodge"}, {"mainModel"}, {}});
    registerPeer("AttackTriggerC", {{"useMecanim"}, {"mainModel"}, {}});
    registerPeer("NewHealthBarC", {{}, {}, {{"increaseHealth", 1}}});
    registerPeer("DayNight", {{}, {}, {{"startNight", 0}, {"startDay", 0}}});
    registerPeer("bully2", {{}, {}, {{"RunAway", 0}}});
}

// Adds the game's component of that class, or its double.
inline vh::Component& addByClass(vh::GameObject& object, const std::string& className) {
    const vh::ComponentClassInfo* info = vh::ComponentRegistry::instance().find(className);
    if (!info) throw std::logic_error("no class " + className);
    return object.addComponent(info->make());
}

// The calls recorded on a double; null when the component is the game's own.
inline const std::vector<std::string>* recordedCalls(vh::Component* c) {
    auto* peer = dynamic_cast<RecordingPeer*>(c);
    return peer ? &peer->calls : nullptr;
}

}  // namespace player_testing
