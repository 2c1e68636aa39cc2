/*
 * Turns a component into JSON by passing a writer to its describe(), whose callbacks each store
 * one value under the field's name in out_. Object references go through the namer, so the same
 * code serves whatever form of reference the caller needs. fields() gives settings alone,
 * readable() adds run-time state, and write() wraps the settings with the type and enabled flag.
 */
#include "engine/scene_data/JsonFieldWriter.h"

#include <type_traits>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene_data/JsonValues.h"

namespace vh {

using nlohmann::json;

json JsonFieldWriter::fields(Component& component, const Namer& namer) {
    JsonFieldWriter w(namer);
    component.describe(w);
    return w.out_;
}

json JsonFieldWriter::readable(Component& component, const Namer& namer) {
    JsonFieldWriter w(namer);
    // Must be set before describe() runs, because shown() and shownRef() test it at the moment
    // they are called.
    w.withShown_ = true;
    component.describe(w);
    return w.out_;
}

// Run-time state is dropped unless readable() asked for it. This matters for reading back, since
// JsonFieldReader reports such a key as an error.
void JsonFieldWriter::shown(std::string_view name, const ShownValue& value) {
    if (!withShown_) return;
    out_[std::string(name)] = std::visit(
        [](const auto& v) -> json {
            // The empty alternative has no JSON conversion of its own, so it is written as null;
            // the check is made at compile time for each alternative.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return nullptr;
            else
                return v;
        },
        value);
}

void JsonFieldWriter::shownRef(std::string_view name, Object* target) {
    if (withShown_) out_[std::string(name)] = ref(target);
}

json JsonFieldWriter::write(Component& component, const Namer& namer) {
    json out = json::object();
    out["type"] = std::string(component.className());
    out["enabled"] = component.enabled();
    // A field named "type", "enabled" or "fields" would collide with the keys of the wrapper, so
    // it goes into a nested "fields" object. A component with "type": 3 and "delay": 2 keeps
    // "delay" at the top and gets "fields": {"type": 3}. The nested object appears only when
    // needed.
    nlohmann::json clashing = json::object();
    const json all = fields(component, namer);
    for (auto& [k, v] : all.items()) {
        if (k == "type" || k == "enabled" || k == "fields")
            clashing[k] = v;
        else
            out[k] = v;
    }
    if (!clashing.empty()) out["fields"] = clashing;
    return out;
}

void JsonFieldWriter::field(std::string_view name, Vec2& v) {
    out_[std::string(name)] = jsonvalue::vec2(v);
}
void JsonFieldWriter::field(std::string_view name, Vec3& v) {
    out_[std::string(name)] = jsonvalue::vec3(v);
}
void JsonFieldWriter::field(std::string_view name, Quat& v) {
    out_[std::string(name)] = jsonvalue::rotation(v);
}

void JsonFieldWriter::field(std::string_view name, std::vector<bool>& v) {
    json a = json::array();
    // Elements of vector<bool> are proxies; the loop turns them into plain bools first.
    for (bool b : v) a.push_back(b);
    out_[std::string(name)] = a;
}

void JsonFieldWriter::field(std::string_view name, std::vector<Vec3>& v) {
    json a = json::array();
    for (const Vec3& p : v) a.push_back(jsonvalue::vec3(p));
    out_[std::string(name)] = a;
}

void JsonFieldWriter::field(std::string_view name, std::vector<Binding>& v) {
    json a = json::array();
    for (const Binding& b : v) {
        json e = json::object();
        e["target"] = ref(b.target.get());
        // The reader splits this text at its first dot, so the component name must not contain
        // one.
        e["call"] = b.component + "." + b.method;
        json args = json::array();
        for (const BindingArg& arg : b.args) {
            // The kind is not written. The reader recovers it from the method's parameters, which
            // makes argument order significant.
            switch (arg.kind) {
                case BindingArg::Kind::Int:
                    args.push_back(arg.i);
                    break;
                case BindingArg::Kind::Float:
                    args.push_back(arg.f);
                    break;
                case BindingArg::Kind::String:
                    args.push_back(arg.s);
                    break;
                case BindingArg::Kind::Object:
                    args.push_back(ref(arg.object.get()));
                    break;
            }
        }
        // A missing "args" reads back as an empty list, so leaving it out loses nothing.
        if (!args.empty()) e["args"] = args;
        a.push_back(e);
    }
    out_[std::string(name)] = a;
}

// Writes the name when the value has one, which keeps the text valid if the names are later
// reordered. With three names, 1 is written as the second name and 7 as the plain number.
void JsonFieldWriter::enumField(std::string_view name, int& v,
                                const std::vector<std::string_view>& names) {
    if (v >= 0 && v < static_cast<int>(names.size()))
        out_[std::string(name)] = std::string(names[static_cast<std::size_t>(v)]);
    else
        out_[std::string(name)] = v;
}

void JsonFieldWriter::refField(std::string_view name, RefSlot slot) {
    out_[std::string(name)] = ref(slot.get());
}

void JsonFieldWriter::refArray(std::string_view name, std::function<std::size_t()> size,
                               std::function<void(std::size_t)>,
                               std::function<RefSlot(std::size_t)> at) {
    json a = json::array();
    // The size is asked for once, before the loop. Empty slots become null, so later entries keep
    // their index.
    for (std::size_t i = 0, n = size(); i < n; ++i) a.push_back(ref(at(i).get()));
    out_[std::string(name)] = a;
}

}  // namespace vh
