#pragma once
// Base of everything a Ref can point at. Each live object owns one slot of the
// object table; destroying it bumps the slot's generation, so old handles read empty.
#include <cstdint>
#include <vector>

namespace vh {

struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 is the null handle
    bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // Counts up with every object made and is never reused, unlike slots, so
    // ordering by it does not depend on what was made and freed before.
    std::uint64_t serial() const { return serial_; }

private:
    Handle handle_;
    std::uint64_t serial_;
};

class ObjectTable {
public:
    static Handle add(Object* object);
    static void remove(Handle h);
    static Object* lookup(Handle h) {
        auto& s = slots();
        if (h.generation == 0 || h.slot >= s.size()) return nullptr;
        const Slot& e = s[h.slot];
        return e.generation == h.generation ? e.object : nullptr;
    }
    static std::size_t liveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    static std::vector<Slot>& slots();
};

}  // namespace vh
