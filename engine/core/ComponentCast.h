#pragma once
// The component as a T, or null: dynamic_cast, with the answer for each
// component class kept once known. A failed dynamic_cast walks the class's bases
// comparing type names, and the component lookups fail on most components.
#include <typeinfo>
#include <vector>

namespace vh {

template <class T, class C>
T* componentAs(C* c) {
    struct Known {
        const std::type_info* type;
        bool is;
    };
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(*c);
    for (const Known& k : known)
        if (k.type == type) return k.is ? dynamic_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    known.push_back({type, t != nullptr});
    return t;
}

}  // namespace vh
