/*
 * Turns JSON text into an AnimatorController or a single "path: reason" error. parse() builds the
 * document and hands it to read(), which goes down through parameters, layers, states, transitions
 * and events; each reader receives the JSON pointer of its own node and passes longer ones to its
 * children. The first problem found on the way throws ReadError, which read() catches, so callers
 * get no half-filled controller. Type and shape are checked while reading; ranges and references
 * between names are left to validate(), which runs on the finished controller.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Reflection.h"

namespace vh {

namespace {

using nlohmann::json;

// Carries a fault from a nested reader up to read(). It does not derive from a standard exception
// type, so a handler for std::exception would miss it.
struct ReadError {
    std::string path;
    std::string reason;
};

// Being noreturn, it lets callers go on to use a value after a failed check without an else
// branch, and lets readMode end without a return.
[[noreturn]] void fail(const std::string& path, std::string reason) {
    throw ReadError{path, std::move(reason)};
}

// Unknown keys are errors, so a misspelled optional key is reported instead of quietly leaving the
// default in place. The readers call this before their member lookups, which expect an object.
void requireObject(const json& j, const std::string& path,
                   std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) fail(path, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || it.key() == k;
        if (!known) fail(path + "/" + it.key(), "unknown key");
    }
}

// The pointer refers into j and lives only as long as the document does. A key present with the
// value null is not absent: it yields a pointer, and the type checks in the readers then reject
// it.
const json* member(const json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string readString(const json& j, const char* key, const std::string& path, bool required,
                       std::string fallback = {}) {
    const json* v = member(j, key);
    if (!v) {
        if (required) fail(path + "/" + key, "missing");
        return fallback;
    }
    if (!v->is_string()) fail(path + "/" + key, "expected a string");
    return v->get<std::string>();
}

// Accepts whole numbers as well as fractions. The fallback stands in only for an absent optional
// key, not for a value of the wrong type.
float readNumber(const json& j, const char* key, const std::string& path, float fallback,
                 bool required = false) {
    const json* v = member(j, key);
    if (!v) {
        if (required) fail(path + "/" + key, "missing");
        return fallback;
    }
    if (!v->is_number()) fail(path + "/" + key, "expected a number");
    return v->get<float>();
}

bool readBool(const json& j, const char* key, const std::string& path, bool fallback) {
    const json* v = member(j, key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(path + "/" + key, "expected true or false");
    return v->get<bool>();
}

// The empty array is static because a reference to it is returned; callers can then loop over a
// missing optional array without a special case.
const json& readArray(const json& j, const char* key, const std::string& path, bool required) {
    static const json empty = json::array();
    const json* v = member(j, key);
    if (!v) {
        if (required) fail(path + "/" + key, "missing");
        return empty;
    }
    if (!v->is_array()) fail(path + "/" + key, "expected an array");
    return *v;
}

// An absent key means zero, but an array that is present must give all three numbers.
Vec3 readVec3(const json& j, const char* key, const std::string& path) {
    const json* v = member(j, key);
    if (!v) return Vec3(0);
    if (!v->is_array() || v->size() != 3) fail(path + "/" + key, "expected an array of 3 numbers");
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        if (!(*v)[i].is_number())
            fail(path + "/" + key + "/" + std::to_string(i), "expected a number");
        out[i] = (*v)[i].get<float>();
    }
    return out;
}

AnimatorParameter readParameter(const json& j, const std::string& path) {
    requireObject(j, path, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = readString(j, "name", path, true);
    const std::string type = readString(j, "type", path, true);
    const json* def = member(j, "default");
    if (type == "float") {
        p.type = AnimatorParameterType::Float;
        p.defaultFloat = readNumber(j, "default", path, 0);
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        // A value such as 2.0 is held by the JSON library as floating point and is refused here.
        if (def && !def->is_number_integer()) fail(path + "/default", "expected a whole number");
        p.defaultInt = def ? def->get<int>() : 0;
    } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        p.defaultBool = readBool(j, "default", path, false);
    } else if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
        if (def) fail(path + "/default", "a trigger has no default");
    } else {
        fail(path + "/type", "expected \"float\", \"int\", \"bool\" or \"trigger\"");
    }
    return p;
}

// path already points at the mode value, unlike in the read helpers above, which append the key
// themselves. Matching is exact and case-sensitive.
AnimatorConditionMode readMode(const std::string& mode, const std::string& path) {
    using M = AnimatorConditionMode;
    if (mode == "If") return M::If;
    if (mode == "IfNot") return M::IfNot;
    if (mode == "Greater") return M::Greater;
    if (mode == "Less") return M::Less;
    if (mode == "Equals") return M::Equals;
    if (mode == "NotEqual") return M::NotEqual;
    fail(path, "expected If, IfNot, Greater, Less, Equals or NotEqual");
}

AnimatorState readState(const json& j, const std::string& path) {
    requireObject(j, path, {"name", "length", "loop", "speed", "rootVelocity"});
    AnimatorState s;
    s.name = readString(j, "name", path, true);
    s.length = readNumber(j, "length", path, 1, true);
    s.loop = readBool(j, "loop", path, false);
    s.speed = readNumber(j, "speed", path, 1);
    s.rootVelocity = readVec3(j, "rootVelocity", path);
    return s;
}

AnimatorTransition readTransition(const json& j, const std::string& path) {
    requireObject(j, path,
                  {"from", "anyState", "to", "conditions", "exitTime", "duration", "offset",
                   "canTransitionToSelf"});
    AnimatorTransition t;
    t.fromAnyState = readBool(j, "anyState", path, false);
    // Refused, not ignored, so that a file cannot name a source state that would have no effect.
    if (t.fromAnyState && member(j, "from"))
        fail(path + "/from", "an any-state transition has no \"from\"");
    if (!t.fromAnyState) t.from = readString(j, "from", path, true);
    t.to = readString(j, "to", path, true);
    // Set only when the key is present, because an exit time of 0 differs from having none.
    if (member(j, "exitTime")) t.exitTime = readNumber(j, "exitTime", path, 0);
    t.duration = readNumber(j, "duration", path, t.duration);
    t.offset = readNumber(j, "offset", path, 0);
    t.canTransitionToSelf = readBool(j, "canTransitionToSelf", path, false);
    const json& conds = readArray(j, "conditions", path, false);
    for (std::size_t k = 0; k < conds.size(); ++k) {
        const std::string cp = path + "/conditions/" + std::to_string(k);
        requireObject(conds[k], cp, {"parameter", "mode", "threshold"});
        AnimatorCondition c;
        c.parameter = readString(conds[k], "parameter", cp, true);
        // The parameter list is not visible here, so validate() checks that the parameter exists
        // and that the mode fits its type.
        c.mode = readMode(readString(conds[k], "mode", cp, true), cp + "/mode");
        c.threshold = readNumber(conds[k], "threshold", cp, 0);
        t.conditions.push_back(std::move(c));
    }
    return t;
}

// Picks a kind from the JSON value alone; true becomes the integer 1. Whole numbers must be tested
// before numbers in general, since is_number() is true for both and 3 would otherwise become a
// Float. When the call names a component, readEvent replaces the kind with the one the method
// declares.
BindingArg readArg(const json& v, const std::string& path) {
    BindingArg a;
    if (v.is_boolean()) {
        a.kind = BindingArg::Kind::Int;
        a.i = v.get<bool>() ? 1 : 0;
    } else if (v.is_number_integer()) {
        a.kind = BindingArg::Kind::Int;
        a.i = v.get<int>();
    } else if (v.is_number()) {
        a.kind = BindingArg::Kind::Float;
        a.f = v.get<float>();
    } else if (v.is_string()) {
        a.kind = BindingArg::Kind::String;
        a.s = v.get<std::string>();
    } else {
        fail(path, "expected a number, true/false or a string");
    }
    return a;
}

// "call" is "Component.method", or a bare method name sent to every component
// of the object that has it.
AnimatorEvent readEvent(const json& j, const std::string& path) {
    requireObject(j, path, {"state", "time", "call", "args"});
    AnimatorEvent e;
    e.state = readString(j, "state", path, true);
    e.time = readNumber(j, "time", path, 0, true);
    const std::string call = readString(j, "call", path, true);
    const auto dot = call.find('.');
    // Splits at the first dot: "Footsteps.play" gives component Footsteps and method play, while
    // "A.b.c" would give method b.c.
    if (dot == std::string::npos) {
        e.binding.method = call;
    } else {
        e.binding.component = call.substr(0, dot);
        e.binding.method = call.substr(dot + 1);
    }
    // Catches ".play" and "Footsteps." as well as an empty call. Without a dot, an empty component
    // is the valid bare form.
    if (e.binding.method.empty() || (dot != std::string::npos && e.binding.component.empty()))
        fail(path + "/call", "expected \"Component.method\" or \"method\", found \"" + call + "\"");
    const json& args = readArray(j, "args", path, false);
    if (args.size() > 2) fail(path + "/args", "at most two arguments");
    if (e.binding.component.empty() && args.size() > 1)
        fail(path + "/args", "a message takes at most one argument");
    for (std::size_t k = 0; k < args.size(); ++k)
        e.binding.args.push_back(readArg(args[k], path + "/args/" + std::to_string(k)));
    // A bare name has no single class to check against, so its arguments keep the kinds readArg
    // chose and an unknown method is not noticed here.
    if (e.binding.component.empty()) return e;
    const ComponentRegistry& registry = ComponentRegistry::instance();
    // The class must already be registered when the file is read, or a correct name fails too.
    if (!registry.find(e.binding.component))
        fail(path + "/call", "unknown component class \"" + e.binding.component + "\"");
    const MethodInfo* m = registry.findMethod(e.binding.component, e.binding.method);
    if (!m)
        fail(path + "/call",
             e.binding.component + " has no bindable method \"" + e.binding.method + "\"");
    // Equal counts also make params[k] valid in the loop below.
    if (m->params.size() != e.binding.args.size())
        fail(path + "/args", call + " takes " + std::to_string(m->params.size()) + " argument(s)");
    // Arguments take the kinds the method declares, as scene bindings do.
    for (std::size_t k = 0; k < args.size(); ++k) {
        BindingArg& a = e.binding.args[k];
        const std::string at = path + "/args/" + std::to_string(k);
        switch (m->params[k]) {
            case BindingArg::Kind::Int:
                // true and false pass because readArg has already stored them as 1 and 0.
                if (!args[k].is_number_integer() && !args[k].is_boolean())
                    fail(at, "expected a whole number");
                break;
            case BindingArg::Kind::Float:
                if (!args[k].is_number()) fail(at, "expected a number");
                // readArg stores a whole number in i with kind Int, so f has to be filled here: 3
                // becomes 3.0.
                a.f = args[k].get<float>();
                break;
            case BindingArg::Kind::String:
                if (!args[k].is_string()) fail(at, "expected a string");
                break;
            case BindingArg::Kind::Object:
                fail(at, "controllers cannot name scene objects");
        }
        // Done last, once the value is known to suit the declared kind. For Int and String,
        // readArg has already filled the matching field.
        a.kind = m->params[k];
    }
    return e;
}

AnimatorLayer readLayer(const json& j, const std::string& path) {
    requireObject(j, path, {"name", "defaultState", "weight", "states", "transitions", "events"});
    AnimatorLayer l;
    l.name = readString(j, "name", path, false, l.name);
    l.defaultState = readString(j, "defaultState", path, false);
    l.weight = readNumber(j, "weight", path, 1);
    const json& states = readArray(j, "states", path, true);
    for (std::size_t k = 0; k < states.size(); ++k)
        l.states.push_back(readState(states[k], path + "/states/" + std::to_string(k)));
    const json& transitions = readArray(j, "transitions", path, false);
    for (std::size_t k = 0; k < transitions.size(); ++k)
        l.transitions.push_back(
            readTransition(transitions[k], path + "/transitions/" + std::to_string(k)));
    const json& events = readArray(j, "events", path, false);
    for (std::size_t k = 0; k < events.size(); ++k)
        l.events.push_back(readEvent(events[k], path + "/events/" + std::to_string(k)));
    return l;
}

}  // namespace

std::optional<AnimatorController> AnimatorControllerReader::read(const json& document,
                                                                 std::string name,
                                                                 std::string& error) {
    try {
        // The root's path is empty, so its members get paths such as /layers.
        requireObject(document, "", {"parameters", "layers"});
        AnimatorController c;
        c.name = std::move(name);
        const json& params = readArray(document, "parameters", "", false);
        for (std::size_t k = 0; k < params.size(); ++k)
            c.parameters.push_back(readParameter(params[k], "/parameters/" + std::to_string(k)));
        const json& layers = readArray(document, "layers", "", true);
        for (std::size_t k = 0; k < layers.size(); ++k)
            c.layers.push_back(readLayer(layers[k], "/layers/" + std::to_string(k)));
        // Runs last because transitions, events and conditions refer to states and parameters that
        // must have been read in full.
        if (auto fault = c.validate()) {
            error = *fault;
            return std::nullopt;
        }
        return c;
    } catch (const ReadError& e) {
        // The path is empty only when the document itself is not an object; it is then shown as
        // "/".
        error = (e.path.empty() ? std::string("/") : e.path) + ": " + e.reason;
    } catch (const json::exception& e) {
        // Numbers out of range for their type end up here.
        error = std::string("/: ") + e.what();
    }
    return std::nullopt;
}

std::optional<AnimatorController> AnimatorControllerReader::parse(std::string_view text,
                                                                  std::string name,
                                                                  std::string& error) {
    json document;
    // parse_error derives from json::exception, so its handler must come first for the byte
    // position to be reported.
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = "/: not valid JSON (byte " + std::to_string(e.byte) + ")";
        return std::nullopt;
    } catch (const json::exception&) {
        error = "/: not valid JSON (a number is too large)";
        return std::nullopt;
    }
    return read(document, std::move(name), error);
}

}  // namespace vh
