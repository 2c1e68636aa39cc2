#pragma once
// Field reflection: a component lists its serialized fields, under their game
// names, by overriding Component::describe(Fields&). Scene files, templates and
// the scenario runner read and write fields through it.
//
//   void LevelManager::describe(Fields& f) {
//       f.field("m_InsText", m_InsText);        // Ref<Text>
//       f.field("m_l6timer", m_l6timer);        // float
//       f.field("levelStartPoints", levelStartPoints);  // std::vector<Ref<GameObject>>
//       f.enumField("mode", mode, {"Walk", "Run"});
//   }
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {

class GameObject;
class Object;

// A reference field of any Ref<T>, seen without its type.
struct RefSlot {
    std::string_view typeName;  // "GameObject" or the component's class
    bool toObject = false;      // Ref<GameObject>: names an object itself
    std::function<Object*()> get;
    std::function<bool(Object*)> set;          // false when the target is not a T
    std::function<Object*(GameObject&)> pick;  // the T on an object (null when none)
};

// One bound call: "Component.method" on a target object, with up to two arguments.
struct BindingArg {
    enum class Kind { Int, Float, String, Object } kind = Kind::Int;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<GameObject> object;
    Vec3 vector{0};  // passed by code only (SendMessage); a bound Vec3 parameter reads as Float
};
struct Binding {
    Ref<GameObject> target;
    std::string component;  // class name
    std::string method;
    std::vector<BindingArg> args;
};

// Run-time state shown to readers (scenarios, tools) that no file may set: shared
// values of a class, clock times and spans as text, advert handles, whether a
// continuation is held. The empty alternative reads as null.
using ShownValue = std::variant<std::monostate, int, float, bool, std::string>;

GameObject* pickObject(Object* o);  // the object of a component, or the object itself

template <class T>
RefSlot makeRefSlot(Ref<T>& r);

class Fields {
public:
    virtual ~Fields() = default;
    virtual void field(std::string_view name, int& v) = 0;
    virtual void field(std::string_view name, float& v) = 0;
    virtual void field(std::string_view name, bool& v) = 0;
    virtual void field(std::string_view name, std::string& v) = 0;
    virtual void field(std::string_view name, Vec2& v) = 0;
    virtual void field(std::string_view name, Vec3& v) = 0;
    virtual void field(std::string_view name, Quat& v) = 0;  // quaternion or Euler degrees
    virtual void field(std::string_view name, std::vector<int>& v) = 0;
    virtual void field(std::string_view name, std::vector<float>& v) = 0;
    virtual void field(std::string_view name, std::vector<bool>& v) = 0;
    virtual void field(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void field(std::string_view name, std::vector<Vec3>& v) = 0;
    virtual void field(std::string_view name, std::vector<Binding>& v) = 0;
    // A colour as [r, g, b] or [r, g, b, a], components 0..1.
    virtual void field(std::string_view name, Color& c) {
        std::vector<float> v{c.r, c.g, c.b, c.a};
        field(name, v);
        if (v.size() >= 3) c = Color{v[0], v[1], v[2], v.size() >= 4 ? v[3] : 1.0f};
    }
    // An enum stored as int, written by name or number.
    virtual void enumField(std::string_view name, int& v,
                           const std::vector<std::string_view>& names) = 0;
    virtual void refField(std::string_view name, RefSlot slot) = 0;
    // Read-only run-time state (see ShownValue); a reference shows its target.
    virtual void shown(std::string_view /*name*/, const ShownValue& /*value*/) {}
    virtual void shownRef(std::string_view /*name*/, Object* /*target*/) {}
    // An array of references: resize, then one slot per element.
    virtual void refArray(std::string_view name, std::function<std::size_t()> size,
                          std::function<void(std::size_t)> resize,
                          std::function<RefSlot(std::size_t)> at) = 0;

    template <class E>
    requires std::is_enum_v<E>
    void field(std::string_view name, E& e, std::initializer_list<std::string_view> names) {
        int v = static_cast<int>(e);
        enumField(name, v, std::vector<std::string_view>(names));
        e = static_cast<E>(v);
    }
    template <class T>
    void field(std::string_view name, Ref<T>& r) {
        refField(name, makeRefSlot(r));
    }
    template <class T>
    void field(std::string_view name, std::vector<Ref<T>>& v) {
        refArray(
            name, [&v] { return v.size(); }, [&v](std::size_t n) { v.resize(n); },
            [&v](std::size_t i) { return makeRefSlot(v[i]); });
    }
};

}  // namespace vh
