/*
 * Keeps the table that tells whether a handle's object still exists. Constructing an Object takes
 * a slot, the most recently freed one first, and destroying it empties the slot for reuse. The
 * generation moves on at both steps, so a handle to an earlier occupant stops matching.
 */
#include "engine/core/Object.h"

namespace vh {
namespace {
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> f;
    return f;
}
std::uint64_t nextSerial() {
    static std::uint64_t n = 0;
    return ++n;
}
std::size_t& live() {
    static std::size_t n = 0;
    return n;
}
}  // namespace

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    static std::vector<Slot> s;
    return s;
}

Handle ObjectTable::add(Object* object) {
    auto& s = slots();
    auto& f = freeSlots();
    std::uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.push_back({});
    }
    Slot& e = s[index];
    e.object = object;
    // Wrapping skips 0, the null handle. A slot's first object gets generation 1, removal makes it
    // 2, and the next object gets 3.
    if (++e.generation == 0) e.generation = 1;
    ++live();
    return {index, e.generation};
}

void ObjectTable::remove(Handle h) {
    auto& s = slots();
    // Stale and null handles are ignored, so a slot can't enter the free list twice for one
    // object.
    if (h.generation == 0 || h.slot >= s.size() || s[h.slot].generation != h.generation) return;
    s[h.slot].object = nullptr;
    if (++s[h.slot].generation == 0) s[h.slot].generation = 1;
    freeSlots().push_back(h.slot);
    --live();
}

std::size_t ObjectTable::liveCount() { return live(); }

Object::Object() : handle_(ObjectTable::add(this)), serial_(nextSerial()) {}
Object::~Object() { ObjectTable::remove(handle_); }

}  // namespace vh

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Ref.h"

namespace vh {

std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string s = (status == 0 && name) ? name.get() : type.name();
    // "vh::Text" reads better as "Text" in a log line.
    if (auto colon = s.rfind("::"); colon != std::string::npos) s = s.substr(colon + 2);
    return s;
}

}  // namespace vh
