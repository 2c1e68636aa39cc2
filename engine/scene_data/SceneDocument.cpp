/*
 * Reads parsed JSON into a tree of ObjectSpec, refusing unknown object, transform and scene keys
 * and recording the path of the first error. Parser descends recursively: object() reads its own
 * keys, hands "transform" and "components" to their own methods and calls itself for "children".
 * It is instantiated for const JSON, where field values are copied, and for mutable JSON, where
 * they are moved out. The entry points differ in what the top value is and in which of the two
 * they use. After a failure the output may be partly filled and must be discarded.
 */
#include "engine/scene_data/SceneDocument.h"

#include <type_traits>
#include <utility>

#include "engine/scene_data/JsonValues.h"

namespace vh {

using nlohmann::json;

namespace {

// The error text in object() spells out 31, so the two must change together.
constexpr int kMaxLayer = 31;
// Counted from 0 at a root, so a chain of 41 objects passes. Each level costs two JSON levels, the
// array and the object: 40 of them use 80 of the 96 in JsonFile::kMaxDepth.
constexpr int kMaxObjectDepth = 40;

// J is json or const json: from a json the parser may take the field values over
// instead of copying them.
template <class J>
class Parser {
public:
    // The file name is set once here; fail() adds only the path and reason.
    Parser(const std::string& file, LoadError& error) : error_(error) { error_.file = file; }

    // The constant false lets callers report and leave in one statement.
    bool fail(const std::string& path, std::string reason) {
        error_.path = path;
        error_.reason = std::move(reason);
        return false;
    }

    bool object(J& v, const std::string& path, ObjectSpec& out, int depth) {
        if (depth > kMaxObjectDepth)
            return fail(path, "objects nested more than " + std::to_string(kMaxObjectDepth) +
                                  " levels deep");
        if (!v.is_object()) return fail(path, "expected an object, found " + jsonvalue::shown(v));
        out.path = path;
        std::string why;
        for (auto& item : v.items()) {  // named, not bound: the lambdas below take the key
            const std::string& key = item.key();
            auto& value = item.value();
            // Building the path string for each key would cost an allocation even in files without
            // errors, so it is a lambda.
            auto at = [&] { return jsonPath(path, key); };  // made only when needed
            if (key == "name") {
                if (!jsonvalue::readString(value, out.name, why)) return fail(at(), why);
                if (out.name.empty()) return fail(at(), "an object name cannot be empty");
            } else if (key == "tag") {
                if (!jsonvalue::readString(value, out.tag, why)) return fail(at(), why);
            } else if (key == "layer") {
                if (!jsonvalue::readInt(value, out.layer, why)) return fail(at(), why);
                if (out.layer < 0 || out.layer > kMaxLayer) return fail(at(), "a layer is 0 to 31");
            } else if (key == "active") {
                if (!jsonvalue::readBool(value, out.active, why)) return fail(at(), why);
            } else if (key == "transform") {
                // Passes this object's path, not at(): transform() appends "transform" itself, and
                // only when it has an error to report.
                if (!transform(value, path, out)) return false;
            } else if (key == "components") {
                if (!value.is_array()) return fail(at(), "expected an array of components");
                const std::string list = at();
                for (std::size_t i = 0; i < value.size(); ++i) {
                    ComponentSpec c;
                    if (!component(value[i], jsonPath(list, i), c)) return false;
                    out.components.push_back(std::move(c));
                }
            } else if (key == "children") {
                if (!value.is_array()) return fail(at(), "expected an array of objects");
                const std::string list = at();
                for (std::size_t i = 0; i < value.size(); ++i) {
                    ObjectSpec child;
                    if (!object(value[i], jsonPath(list, i), child, depth + 1)) return false;
                    out.children.push_back(std::move(child));
                }
            } else {
                // Refusing unknown keys makes a typo such as "childs" an error instead of a
                // silently missing subtree.
                return fail(at(), "unknown key \"" + key +
                                      "\" (an object has name, tag, layer, active, transform, "
                                      "components, children)");
            }
        }
        // Checked after the loop, since keys may come in any order. An empty name can only mean
        // the key was absent, as an empty value was refused above.
        if (out.name.empty()) return fail(path, "an object needs a \"name\"");
        return true;
    }

    // `object` is the path of the object whose transform `v` is.
    bool transform(J& v, const std::string& object, ObjectSpec& out) {
        const auto path = [&] { return jsonPath(object, "transform"); };
        if (!v.is_object()) return fail(path(), "expected an object, found " + jsonvalue::shown(v));
        std::string why;
        // Keys that are absent leave the values already in out, so a transform may give only a
        // position.
        for (auto& item : v.items()) {
            const std::string& key = item.key();
            auto& value = item.value();
            auto at = [&] { return jsonPath(path(), key); };
            if (key == "position") {
                if (!jsonvalue::readVec3(value, out.position, why)) return fail(at(), why);
            } else if (key == "rotation") {
                if (!jsonvalue::readRotation(value, out.rotation, why)) return fail(at(), why);
            } else if (key == "scale") {
                if (!jsonvalue::readVec3(value, out.scale, why)) return fail(at(), why);
            } else {
                return fail(at(), "unknown key \"" + key +
                                      "\" (a transform has position, rotation, scale)");
            }
        }
        return true;
    }

    // Gathers fields from beside "type" and from a nested "fields" object: {"type": "Door",
    // "speed": 2, "fields": {"type": "slide"}} gives the fields speed = 2 and type = "slide".
    bool component(J& v, const std::string& path, ComponentSpec& out) {
        if (!v.is_object())
            return fail(path, "expected a component object, found " + jsonvalue::shown(v));
        out.path = path;
        std::string why;
        auto type = v.find("type");
        if (type == v.end()) return fail(path, "a component needs a \"type\"");
        // Read before the branch below, because takeComponent() erases "type" from the entry.
        if (!jsonvalue::readString(*type, out.type, why)) return fail(jsonPath(path, "type"), why);
        // Mutable JSON always leaves here. The code after it is still compiled for that case, so
        // it has to stay valid for both kinds of J.
        if constexpr (!std::is_const_v<J>) return takeComponent(v, path, out);
        for (auto& [key, value] : v.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!jsonvalue::readBool(value, out.enabled, why))
                    return fail(jsonPath(path, key), why);
                continue;
            }
            if (key == "fields") continue;
            out.fields[key] = take(value);
        }
        // Fields named like the entry's own keys ("type", "enabled") go in "fields".
        if (auto nested = v.find("fields"); nested != v.end()) {
            const std::string at = jsonPath(path, "fields");
            if (!nested->is_object()) return fail(at, "expected an object of fields");
            for (auto& [key, value] : nested->items()) {
                // The same field beside "type" and inside "fields" has no clear winner, so it is
                // an error rather than an overwrite.
                if (out.fields.contains(key))
                    return fail(jsonPath(at, key), "field \"" + key + "\" given twice");
                out.fields[key] = take(value);
            }
        }
        return true;
    }

private:
    // The entry becomes the fields once its own keys are out: no field is copied.
    bool takeComponent(json& v, const std::string& path, ComponentSpec& out) {
        std::string why;
        // A reference to the map inside v, so the erasures below change v itself. Once v is moved
        // into out.fields, entry must not be used for the component's own keys.
        json::object_t& entry = v.get_ref<json::object_t&>();
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!jsonvalue::readBool(enabled->second, out.enabled, why))
                return fail(jsonPath(path, "enabled"), why);
            entry.erase(enabled);
        }
        entry.erase("type");
        json nested;
        const bool hasNested = entry.count("fields") > 0;
        if (hasNested) {
            // Taken out before the erase and kept in a local, because it is merged only after the
            // rest of the entry has become out.fields.
            nested = std::move(entry["fields"]);
            entry.erase("fields");
        }
        // All own keys must be gone by now, or "type" and "enabled" would be read as fields. An
        // entry with nothing else gives an empty object.
        out.fields = std::move(v);
        // Fields named like the entry's own keys ("type", "enabled") go in "fields".
        if (hasNested) {
            const std::string at = jsonPath(path, "fields");
            if (!nested.is_object()) return fail(at, "expected an object of fields");
            for (auto& [key, value] : nested.items()) {
                if (out.fields.contains(key))
                    return fail(jsonPath(at, key), "field \"" + key + "\" given twice");
                out.fields[key] = std::move(value);
            }
        }
        return true;
    }

    // The move leaves the source value empty, so each value may be taken only once.
    static json take(J& value) {
        if constexpr (std::is_const_v<J>)
            return value;
        else
            return std::move(value);
    }

    LoadError& error_;
};

template <class J>
bool parseSceneWith(J& doc, const std::string& file, SceneDocument& out, LoadError& error) {
    // Created before the first test, so that even an error about the top value names the file.
    Parser<J> p(file, error);
    out = {};
    out.file = file;
    if (!doc.is_object()) return p.fail("", "a scene file is an object with an \"objects\" array");
    // All keys are checked before any root is read, so a stray top-level key is reported ahead of
    // errors inside the objects.
    for (auto& [key, value] : doc.items())
        if (key != "objects")
            return p.fail(key, "unknown key \"" + key + "\" (a scene file has \"objects\")");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        return p.fail("objects", "a scene file needs an \"objects\" array");
    for (std::size_t i = 0; i < objects->size(); ++i) {
        ObjectSpec o;
        if (!p.object((*objects)[i], jsonPath("objects", i), o, 0)) return false;
        out.roots.push_back(std::move(o));
    }
    return true;
}

}  // namespace

// The const document selects the copying parser, and the caller's JSON stays whole.
bool SceneDocument::parseScene(const json& doc, const std::string& file, SceneDocument& out,
                               LoadError& error) {
    return parseSceneWith(doc, file, out, error);
}

bool SceneDocument::parseScene(json&& doc, const std::string& file, SceneDocument& out,
                               LoadError& error) {
    // A named rvalue reference is an lvalue, so J is deduced as json and the moving parser runs;
    // doc is left with its field values taken out.
    return parseSceneWith(doc, file, out, error);
}

// The index serves only the error path: root 3 reports "objects[3]...", as a reading of the whole
// file would. It works on its arguments alone, so threads can call it at once with separate
// outputs and errors.
bool SceneDocument::parseRoot(json&& object, const std::string& file, std::size_t index,
                              ObjectSpec& out, LoadError& error) {
    Parser<json> p(file, error);
    out = {};
    return p.object(object, jsonPath("objects", index), out, 0);
}

// Here the top value is the object itself, which becomes the single root. With an empty base path,
// errors start at its keys, as in "children[0].name".
bool SceneDocument::parseTemplate(const json& doc, const std::string& file, SceneDocument& out,
                                  LoadError& error) {
    Parser<const json> p(file, error);
    out = {};
    out.file = file;
    ObjectSpec o;
    if (!p.object(doc, "", o, 0)) return false;
    out.roots.push_back(std::move(o));
    return true;
}

}  // namespace vh
