#pragma once
// Recast's memory while a tile bakes, taken from blocks kept from one bake to
// the next. A tile allocates and frees many arrays, and memory fresh from the
// system costs page faults on every bake; everything a tile allocates is freed
// by its end, so the blocks are simply handed out again from the start.
#include <cstddef>
#include <memory>
#include <vector>

namespace vh {

class NavBakeArena {
public:
    // While one lives, Recast on this thread allocates from an arena of its own;
    // everything Recast allocated in it must be freed before it ends.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::unique_ptr<NavBakeArena> arena_;
        NavBakeArena* outer_;
    };

    // Routes Recast's allocations here; the first Scope does it.
    static void install();

private:
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size;
    };

    static void* allocate(std::size_t size);
    static void release(void* ptr);

    void* take(std::size_t size);
    void giveBack(void* ptr);
    bool owns(const void* ptr) const;
    void reset();

    std::vector<Block> blocks_;
    std::size_t block_ = 0, used_ = 0;  // where the next allocation goes
    std::byte* last_ = nullptr;         // the latest allocation, given back at once when freed
};

}  // namespace vh
