/*
 * Wraps typed member functions as callables that take a list of BindingArg. The registration macro
 * defines a static object whose constructor adds the class to the registry, then hands a
 * ComponentClass to the macro's body, which records the methods. argKind() gives the kind a
 * parameter is checked against and argValue() reads the value at call time, so a new parameter
 * type needs a branch in both. Separately, makeRefSlot() hides the type of a Ref behind get, set
 * and pick functions.
 */
#pragma once
// The registry of component classes: how to make one by class name, and the
// methods that scene bindings, buttons, animation events and SendMessage may call.
//
//   VH_REGISTER_COMPONENT(GameManagerMaster) {
//       c.method("nextLevel", &GameManagerMaster::nextLevel);
//       c.method("setLevel", &CLManager::setLevel);  // (int); up to two arguments
//   }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace vh {

// A call's arguments: ints, floats, strings or objects.
using CallArgs = std::vector<BindingArg>;

struct MethodInfo {
    // One kind per parameter, in order. Arguments must be checked against it first, because `call`
    // indexes them without looking at their number.
    std::vector<BindingArg::Kind> params;
    std::function<void(Component&, const CallArgs&)> call;
};

struct ComponentClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::map<std::string, MethodInfo, std::less<>> methods;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();
    // Throws std::logic_error when the name is taken: one name, one class.
    ComponentClassInfo& add(std::string name, std::function<std::unique_ptr<Component>()> make);
    const ComponentClassInfo* find(std::string_view className) const;
    const MethodInfo* findMethod(std::string_view className, std::string_view method) const;
    std::vector<std::string> classNames() const;

    // Calls the method on the component: false when the class has no such method
    // or the arguments do not fit. Runs through the missing-reference guard.
    static bool call(Component& target, std::string_view method, const CallArgs& args);
    // Calls a binding on its target's first component of the named class.
    static bool call(const Binding& binding);

private:
    std::map<std::string, ComponentClassInfo, std::less<>> classes_;
};

namespace detail {
// bool shares Int, and Vec3 shares Float with its value in the separate `vector` member.
template <class A>
BindingArg::Kind argKind() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int> || std::is_same_v<D, bool>)
        return BindingArg::Kind::Int;
    else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, Vec3>)
        return BindingArg::Kind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return BindingArg::Kind::String;
    else {
        // The condition depends on A, so it fails only for a type that reaches this branch.
        static_assert(std::is_same_v<D, GameObject*>,
                      "bound methods take int, bool, float, Vec3, string or GameObject*");
        return BindingArg::Kind::Object;
    }
}
// Converts between the two number kinds: a Float 2.7 read as int gives 2, an Int 3 read as float
// gives 3.0.
template <class A>
std::remove_cvref_t<A> argValue(const BindingArg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return a.kind == BindingArg::Kind::Float ? static_cast<int>(a.f) : a.i;
    else if constexpr (std::is_same_v<D, bool>)
        return a.i != 0;
    else if constexpr (std::is_same_v<D, float>)
        return a.kind == BindingArg::Kind::Int ? static_cast<float>(a.i) : a.f;
    else if constexpr (std::is_same_v<D, Vec3>)
        return a.vector;
    else if constexpr (std::is_same_v<D, std::string>)
        return a.s;
    else
        return a.object.get();
}
}  // namespace detail

template <class T>
class ComponentClass {
public:
    explicit ComponentClass(ComponentClassInfo& info) : info_(info) {}
    template <class R, class... A>
    ComponentClass& method(std::string name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 2, "a bound method takes at most two arguments");
        MethodInfo m;
        // Expands to one kind per parameter; a method without parameters gets an empty list.
        m.params = {detail::argKind<A>()...};
        // Captures only the member pointer; the component arrives with each call. The static_cast
        // is unchecked, so the method must have been looked up under the component's own class.
        m.call = [fn](Component& c, const CallArgs& args) {
            T& self = static_cast<T&>(c);
            callWith(self, fn, args, std::index_sequence_for<A...>{});
        };
        // Registering a name again replaces the earlier method, so two overloads need different
        // names.
        info_.methods[std::move(name)] = std::move(m);
        return *this;
    }

private:
    // The index sequence pairs each parameter type with its position: for (int, float) the call
    // becomes fn(argValue<int>(args[0]), argValue<float>(args[1])). The method's return value is
    // discarded.
    template <class R, class... A, std::size_t... I>
    static void callWith(T& self, R (T::*fn)(A...), const CallArgs& args,
                         std::index_sequence<I...>) {
        (self.*fn)(detail::argValue<A>(args[I])...);
    }
    ComponentClassInfo& info_;
};

// Holds no data; constructing it is what registers the class, which must have a kClassName and a
// default constructor.
template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(void (*describeMethods)(ComponentClass<T>&)) {
        ComponentClassInfo& info = ComponentRegistry::instance().add(
            std::string(T::kClassName), [] { return std::make_unique<T>(); });
        ComponentClass<T> c(info);
        if (describeMethods) describeMethods(c);
    }
};

// Ends on an open function header, so the braces written after the macro become its body. The
// forward declaration lets the static object take that function's address first. Type is pasted
// into identifiers and so must be a plain name without "::".
#define VH_REGISTER_COMPONENT(Type)                                       \
    static void vhRegisterMethods_##Type(::vh::ComponentClass<Type>& c);  \
    static const ::vh::ComponentRegistration<Type> vhRegistration_##Type( \
        &vhRegisterMethods_##Type);                                       \
    static void vhRegisterMethods_##Type([[maybe_unused]] ::vh::ComponentClass<Type>& c)

// The get and set closures hold a reference to r, so the Ref must outlive the slot and stay at the
// same address.
template <class T>
RefSlot makeRefSlot(Ref<T>& r) {
    RefSlot s;
    if constexpr (std::is_same_v<T, GameObject>) {
        s.typeName = "GameObject";
        s.toObject = true;
        s.pick = [](GameObject& g) -> Object* { return &g; };
    } else {
        // A T without a kClassName member is still accepted and gets the general name.
        if constexpr (requires { T::kClassName; })
            s.typeName = T::kClassName;
        else
            s.typeName = "Component";
        s.pick = [](GameObject& g) -> Object* { return g.GetComponent<T>(); };
    }
    s.get = [&r]() -> Object* { return r.get(); };
    // Null clears the Ref and counts as success. An object of the wrong type returns false and
    // leaves the old target in place.
    s.set = [&r](Object* o) {
        if (!o) {
            r.reset();
            return true;
        }
        T* t = dynamic_cast<T*>(o);
        if (!t) return false;
        r = Ref<T>(t);
        return true;
    };
    return s;
}

}  // namespace vh
