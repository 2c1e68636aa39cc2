/*
 * Fills a component from a JSON object by having the component's own describe() call back with a
 * name and a place to store the value. The callbacks look their key up through take(), which also
 * records it as read, then convert the value and report problems through fail(). After the first
 * error take() yields nothing, so the rest of describe() runs without effect. finish() has to run
 * after describe(), because only then is it known which keys no field asked for.
 */
#include "engine/scene_data/JsonFieldReader.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/JsonValues.h"

namespace vh {

using nlohmann::json;

// Success leaves `error` untouched. On failure the component may be partly filled: fields
// described before the bad one already hold their new values, so a caller should not treat false
// as "nothing changed".
bool JsonFieldReader::read(Component& component, const json& fields, const std::string& path,
                           RefResolver& refs, LoadError& error) {
    JsonFieldReader reader(fields, path, refs);
    component.describe(reader);
    reader.finish();
    if (reader.ok()) return true;
    // The reader knows only JSON paths, so its error has no file name. The caller's is kept aside
    // because the assignment replaces the whole struct.
    std::string file = error.file;
    error = reader.error();
    error.file = file;
    return false;
}

// Rejects keys that no field claimed. A value that is not an object is also caught here, since
// take() finds nothing in it and describe() passes without an error.
void JsonFieldReader::finish() {
    if (!ok()) return;
    if (!fields_.is_object()) return fail(path_, "expected an object of fields");
    // taken_ holds no duplicates, so equal counts mean every key was claimed. With {"delay": 2,
    // "dely": 3} and only "delay" described, the counts are 1 and 2, and the loop goes on to
    // report "dely".
    if (taken_.size() == fields_.size()) return;
    for (auto& [key, value] : fields_.items())
        if (std::find(taken_.begin(), taken_.end(), &value) == taken_.end())
            return fail(jsonPath(path_, key), "unknown field \"" + key + "\"");
}

void JsonFieldReader::fail(const std::string& path, std::string reason) {
    if (!ok()) return;  // the first error is the one reported
    error_.path = path;
    error_.reason = std::move(reason);
}

// Values are identified by their address inside fields_, which stays valid because the reader
// holds that object by const reference and never changes it. A null result means absent, not an
// object, or an earlier error; callers treat all three as "leave the field alone".
const json* JsonFieldReader::take(std::string_view name) {
    if (!ok() || !fields_.is_object()) return nullptr;
    auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    const json* value = &*it;
    // A name asked for twice is recorded once. Otherwise, with keys a and b, asking for a twice
    // would give a count of 2 and finish() would miss the unread b.
    if (std::find(taken_.begin(), taken_.end(), value) == taken_.end()) taken_.push_back(value);
    return value;
}

// Type is a type name, which cannot stand in parentheses.
#define VH_READ_SCALAR(Type, reader)                                                       \
    void JsonFieldReader::field(std::string_view name,                                     \
                                Type& v) { /* NOLINT(bugprone-macro-parentheses) */        \
        const json* j = take(name);                                                        \
        if (!j) return;                                                                    \
        std::string why;                                                                   \
        if (!jsonvalue::reader(*j, v, why)) fail(jsonPath(path_, std::string(name)), why); \
    }
// These overloads differ only in the jsonvalue function that converts the value. An absent key
// returns before `v` is touched, which is how constructor defaults survive.
VH_READ_SCALAR(int, readInt)
VH_READ_SCALAR(float, readFloat)
VH_READ_SCALAR(bool, readBool)
VH_READ_SCALAR(std::string, readString)
VH_READ_SCALAR(Vec2, readVec2)
VH_READ_SCALAR(Vec3, readVec3)
VH_READ_SCALAR(Quat, readRotation)
#undef VH_READ_SCALAR

template <class T, class ReadOne>
void JsonFieldReader::readArray(std::string_view name, std::vector<T>& v, ReadOne readOne) {
    // An absent key keeps the current list, while an empty array replaces it with an empty one.
    const json* j = take(name);
    if (!j) return;
    auto at = [&] { return jsonPath(path_, std::string(name)); };
    if (!j->is_array()) return fail(at(), "expected an array, found " + jsonvalue::shown(*j));
    // Items are gathered in a separate list and moved into `v` only after the last one converts,
    // so a bad item leaves the old list whole. For [1, "x"] read as ints, the error path ends at
    // index 1 and `v` is unchanged.
    std::vector<T> out;
    out.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        T item{};
        std::string why;
        if (!readOne((*j)[i], item, why)) return fail(jsonPath(at(), i), why);
        out.push_back(std::move(item));
    }
    v = std::move(out);
}

void JsonFieldReader::field(std::string_view name, std::vector<int>& v) {
    readArray(name, v, [](const json& j, int& o, std::string& why) {
        return jsonvalue::readInt(j, o, why);
    });
}
void JsonFieldReader::field(std::string_view name, std::vector<float>& v) {
    readArray(name, v, [](const json& j, float& o, std::string& why) {
        return jsonvalue::readFloat(j, o, why);
    });
}
void JsonFieldReader::field(std::string_view name, std::vector<bool>& v) {
    const json* j = take(name);
    if (!j) return;
    const std::string at = jsonPath(path_, std::string(name));
    if (!j->is_array()) return fail(at, "expected an array, found " + jsonvalue::shown(*j));
    // As in readArray, the result is built apart and stored only when every item was a valid bool.
    std::vector<bool> out;
    for (std::size_t i = 0; i < j->size(); ++i) {
        bool b = false;
        std::string why;
        if (!jsonvalue::readBool((*j)[i], b, why)) return fail(jsonPath(at, i), why);
        out.push_back(b);
    }
    v = std::move(out);
}
void JsonFieldReader::field(std::string_view name, std::vector<std::string>& v) {
    readArray(name, v, [](const json& j, std::string& o, std::string& why) {
        return jsonvalue::readString(j, o, why);
    });
}
void JsonFieldReader::field(std::string_view name, std::vector<Vec3>& v) {
    readArray(name, v, [](const json& j, Vec3& o, std::string& why) {
        return jsonvalue::readVec3(j, o, why);
    });
}

// Accepts either a name or its index and stores the index. With names {"Low", "Mid", "High"}, both
// "High" and 2 store 2. Names are compared exactly, including case, and their order defines the
// numbers, so reordering the list changes what a numeric value means.
void JsonFieldReader::enumField(std::string_view name, int& v,
                                const std::vector<std::string_view>& names) {
    const json* j = take(name);
    if (!j) return;
    auto at = [&] { return jsonPath(path_, std::string(name)); };
    auto list = [&] {
        std::string all;
        for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
        return all;
    };
    if (j->is_string()) {
        const std::string& s = j->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) {
                v = static_cast<int>(i);
                return;
            }
        return fail(at(), "\"" + s + "\" is not one of " + list());
    }
    int i = 0;
    std::string why;
    if (!jsonvalue::readInt(*j, i, why))
        return fail(at(),
                    "expected one of " + list() + " or its number, found " + jsonvalue::shown(*j));
    // The count itself is already out of range: three names allow 0 to 2, so 3 is refused. `v` is
    // assigned only after this check.
    if (i < 0 || i >= static_cast<int>(names.size()))
        return fail(at(), std::to_string(i) + " is out of range (0 to " +
                              std::to_string(names.size()) + " - 1: " + list() + ")");
    v = i;
}

// Stores one reference in `slot` and returns false once an error is recorded, so that refArray can
// stop. The resolver either gives a live object in `direct`, or an object with its component list
// and, when the reference named one, a component class. The slot makes the final type decision
// through the result of set().
bool JsonFieldReader::readRef(const json& value, const RefSlot& slot,
                              const std::function<std::string()>& path) {
    if (value.is_null()) {
        // An explicit null clears the reference, unlike an absent key, which leaves the default.
        slot.set(nullptr);
        return true;
    }
    RefTarget t;
    std::string why;
    if (!refs_.resolve(value, t, why)) {
        fail(path(), why);
        return false;
    }
    // An object slot takes what pickObject makes of the live target; a component slot is offered
    // the target as it is, and a refusal becomes a type error.
    if (t.direct) {
        if (!slot.set(slot.toObject ? static_cast<Object*>(pickObject(t.direct)) : t.direct)) {
            fail(path(), t.shownPath + " is not a " + std::string(slot.typeName));
            return false;
        }
        return true;
    }
    if (slot.toObject) {
        // Naming a component where an object is wanted is an error; the component's owner is not
        // substituted.
        if (!t.componentClass.empty()) {
            fail(path(), "expected an object, found the component " + t.shownPath);
            return false;
        }
        if (t.object) slot.set(t.object);
        return true;
    }
    // Components are offered in list order and the first one the slot accepts wins. If the
    // reference named a class, others are skipped; if not, an object carrying two fitting
    // components yields the earlier one.
    for (Component* c : t.components) {
        if (!t.componentClass.empty() && c->className() != t.componentClass) continue;
        if (slot.set(c)) return true;
    }
    if (!t.componentClass.empty()) {
        // Two different mistakes end up here: the named component exists but has the wrong type
        // for this slot, or the object does not carry it. The second search only picks the
        // message.
        bool present = false;
        for (Component* c : t.components) present = present || c->className() == t.componentClass;
        fail(path(), present ? t.shownPath + " is not a " + std::string(slot.typeName)
                             : t.shownPath + " has no component " + t.componentClass);
    } else {
        fail(path(), t.shownPath + " has no " + std::string(slot.typeName));
    }
    return false;
}

void JsonFieldReader::refField(std::string_view name, RefSlot slot) {
    const json* j = take(name);
    if (!j) return;
    readRef(*j, slot, [&] { return jsonPath(path_, std::string(name)); });
}

// Called for values that are shown but not loaded. Taking the key here gives a more precise
// message than the "unknown field" finish() would report; when the key is absent nothing happens.
void JsonFieldReader::refuseRunTimeState(std::string_view name) {
    const std::string key(name);
    if (take(name)) fail(jsonPath(path_, key), "\"" + key + "\" is run-time state, not a setting");
}

void JsonFieldReader::refArray(std::string_view name, std::function<std::size_t()>,
                               std::function<void(std::size_t)> resize,
                               std::function<RefSlot(std::size_t)> at) {
    const json* j = take(name);
    if (!j) return;
    const std::string path = jsonPath(path_, std::string(name));
    if (!j->is_array())
        return fail(path, "expected an array of references, found " + jsonvalue::shown(*j));
    // The list must have its final size before at(i) can hand out a slot for each index. Unlike
    // readArray, this writes in place: if the reference at index 2 fails, the list is already
    // resized and entries 0 and 1 are already set.
    resize(j->size());
    for (std::size_t i = 0; i < j->size(); ++i)
        if (!readRef((*j)[i], at(i), [&] { return jsonPath(path, i); })) return;
}

// Checks one binding in dependency order: the call text names the component and method, the method
// gives the argument count and kinds, and the component name is what the target must carry. On
// failure `out` may be half filled, so the caller discards it.
bool JsonFieldReader::readBinding(const json& value, Binding& out, const std::string& path) {
    auto failed = [&](const std::string& p, std::string why) {
        fail(p, std::move(why));
        return false;
    };
    if (!value.is_object())
        return failed(path,
                      "expected a binding {\"target\": path, \"call\": \"Component.method\", "
                      "\"args\": [...]}");
    for (auto& [key, v] : value.items())
        if (key != "target" && key != "call" && key != "args")
            return failed(jsonPath(path, key),
                          "unknown key \"" + key + "\" (a binding has target, call, args)");
    auto call = value.find("call");
    if (call == value.end() || !call->is_string())
        return failed(jsonPath(path, "call"), "a binding needs \"call\": \"Component.method\"");
    const std::string text = call->get<std::string>();
    // The first dot splits the text and both sides must be non-empty. "Door.open" gives "Door" and
    // "open", "Door.open.now" gives the method "open.now", and ".open" or "Door." is refused.
    const auto dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        return failed(jsonPath(path, "call"),
                      "expected \"Component.method\", found \"" + text + "\"");
    out.component = text.substr(0, dot);
    out.method = text.substr(dot + 1);
    const auto& registry = ComponentRegistry::instance();
    // The class is looked up before the method so that a wrong class name is not reported as a
    // missing method.
    if (!registry.find(out.component))
        return failed(jsonPath(path, "call"), "unknown component class \"" + out.component + "\"");
    const MethodInfo* m = registry.findMethod(out.component, out.method);
    if (!m)
        return failed(jsonPath(path, "call"),
                      out.component + " has no bindable method \"" + out.method + "\"");

    // "args" may be left out for a method without parameters: the empty array then matches a count
    // of 0. For any other method the count check below refuses it.
    json args = json::array();
    if (auto a = value.find("args"); a != value.end()) {
        if (!a->is_array()) return failed(jsonPath(path, "args"), "expected an array of arguments");
        args = *a;
    }
    if (args.size() != m->params.size())
        return failed(jsonPath(path, "args"), text + " takes " + std::to_string(m->params.size()) +
                                                  " argument(s), found " +
                                                  std::to_string(args.size()));
    out.args.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const json& a = args[i];
        const std::string at = jsonPath(jsonPath(path, "args"), i);
        BindingArg arg;
        // The kind comes from the method's declared parameters, not from the JSON value, so the
        // same 1 becomes an int or a float depending on the method.
        arg.kind = m->params[i];
        std::string why;
        switch (arg.kind) {
            case BindingArg::Kind::Int:
                // An int parameter also takes a JSON bool, with true stored as 1 and false as 0.
                if (a.is_boolean())
                    arg.i = a.get<bool>() ? 1 : 0;
                else if (!jsonvalue::readInt(a, arg.i, why))
                    return failed(at, why);
                break;
            case BindingArg::Kind::Float:
                if (!jsonvalue::readFloat(a, arg.f, why)) return failed(at, why);
                break;
            case BindingArg::Kind::String:
                if (!jsonvalue::readString(a, arg.s, why)) return failed(at, why);
                break;
            case BindingArg::Kind::Object:
                // Null is a valid object argument and leaves the reference as BindingArg
                // constructs it.
                if (!a.is_null()) {
                    RefTarget t;
                    if (!refs_.resolve(a, t, why)) return failed(at, why);
                    if (!t.componentClass.empty())
                        return failed(at, "expected an object, found the component " + t.shownPath);
                    arg.object = t.direct ? Ref<GameObject>(pickObject(t.direct))
                                          : Ref<GameObject>(t.object);
                }
                break;
        }
        out.args.push_back(std::move(arg));
    }

    auto target = value.find("target");
    // The target, unlike an object argument, may be neither absent nor null.
    if (target == value.end() || target->is_null())
        return failed(jsonPath(path, "target"), "a binding needs a \"target\" object");
    RefTarget t;
    std::string why;
    if (!refs_.resolve(*target, t, why)) return failed(jsonPath(path, "target"), why);
    if (!t.componentClass.empty())
        return failed(jsonPath(path, "target"),
                      "expected an object, found the component " + t.shownPath);
    // Loading checks that the target carries the component named in "call". A direct target is
    // asked itself; otherwise the resolver's component list is searched by exact class name.
    bool carries = false;
    if (t.direct) {
        GameObject* g = pickObject(t.direct);
        carries = g && g->componentByClass(out.component);
        out.target = g;
    } else {
        for (Component* c : t.components) carries = carries || c->className() == out.component;
        out.target = t.object;
    }
    if (!carries)
        return failed(jsonPath(path, "target"), t.shownPath + " has no component " + out.component);
    return true;
}

void JsonFieldReader::field(std::string_view name, std::vector<Binding>& v) {
    const json* j = take(name);
    if (!j) return;
    const std::string at = jsonPath(path_, std::string(name));
    if (!j->is_array())
        return fail(at, "expected an array of bindings, found " + jsonvalue::shown(*j));
    // One bad binding drops the whole new list and keeps the old one; readBinding has already
    // recorded the error, so the loop just returns.
    std::vector<Binding> out;
    for (std::size_t i = 0; i < j->size(); ++i) {
        Binding b;
        if (!readBinding((*j)[i], b, jsonPath(at, i))) return;
        out.push_back(std::move(b));
    }
    v = std::move(out);
}

}  // namespace vh
