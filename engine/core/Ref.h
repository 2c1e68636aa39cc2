#pragma once
// Ref<T>: a handle to a scene object or component that reads empty once the
// target is destroyed. Turn it into a pointer only for the moment of use.
#include <string>
#include <typeinfo>

#include "engine/core/MissingReference.h"
#include "engine/core/Object.h"

namespace vh {

std::string demangledTypeName(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(ObjectTable::lookup(handle_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }

    // The target, or MissingReference naming `what` (a field name) when it is gone.
    T& require(const char* what = nullptr) const {
        T* p = get();
        if (!p) throw MissingReference(what ? std::string(what) : demangledTypeName(typeid(T)));
        return *p;
    }

    // The target as U when it is one (dynamic check), else an empty Ref.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    Handle handle_;
};

}  // namespace vh
