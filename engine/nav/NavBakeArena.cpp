/*
 * Serves Recast's allocations by moving a position forward through a list of blocks. A Scope
 * borrows an arena from a shared pool and makes it the thread's current one, which the allocation
 * hooks consult; its end rewinds the arena and returns it. The pool is shared under a mutex, but
 * an arena in use belongs to one thread and needs no lock.
 */
#include "engine/nav/NavBakeArena.h"

#include <recastnavigation/RecastAlloc.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>

namespace vh {

namespace {

constexpr std::size_t kAlign = 16;
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
// A huge single-piece bake does not keep its memory for ever.
constexpr std::size_t kKeptBytes = std::size_t{16} << 20;

// Null outside a Scope, where the hooks fall back to malloc and free. Being per thread, it
// requires a Scope to end on the thread that began it.
thread_local NavBakeArena* current = nullptr;

std::mutex& poolMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::unique_ptr<NavBakeArena>>& pool() {
    static std::vector<std::unique_ptr<NavBakeArena>> arenas;
    return arenas;
}

}  // namespace

NavBakeArena::Scope::Scope() : outer_(current) {
    install();
    {
        const std::scoped_lock lock(poolMutex());
        if (!pool().empty()) {
            arena_ = std::move(pool().back());
            pool().pop_back();
        }
    }
    if (!arena_) arena_.reset(new NavBakeArena());
    current = arena_.get();
}

NavBakeArena::Scope::~Scope() {
    // The outer arena is back in charge before this one is pooled, and the rewind comes first
    // because another thread may take the arena once the lock is released.
    current = outer_;
    arena_->reset();
    const std::scoped_lock lock(poolMutex());
    pool().push_back(std::move(arena_));
}

void NavBakeArena::install() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The hooks hold for the whole process, and the hint is dropped: permanent and temporary
        // memory both come from the arena.
        rcAllocSetCustom([](std::size_t size, rcAllocHint) { return allocate(size); }, release);
    });
}

void* NavBakeArena::allocate(std::size_t size) {
    return current ? current->take(size) : std::malloc(size);
}

void NavBakeArena::release(void* ptr) {
    if (!ptr) return;
    // Only the current arena is asked, so memory must be freed under the Scope that allocated it;
    // anything not owned goes to std::free.
    if (current && current->owns(ptr)) {
        current->giveBack(ptr);
        return;
    }
    std::free(ptr);
}

void* NavBakeArena::take(std::size_t size) {
    // Rounds up to a multiple of 16: 20 becomes 32, and 0 becomes 16, so even an empty request
    // gets its own address.
    size = (std::max<std::size_t>(size, 1) + kAlign - 1) & ~(kAlign - 1);
    // The rest of a block that is too small stays unused until the reset.
    while (block_ < blocks_.size() && used_ + size > blocks_[block_].size) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        // A request over 1 MiB gets a block of exactly its rounded size.
        const std::size_t bytes = std::max(kBlockBytes, size);
        blocks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[bytes]), bytes});
        used_ = 0;
    }
    last_ = blocks_[block_].memory.get() + used_;
    used_ += size;
    return last_;
}

void NavBakeArena::giveBack(void* ptr) {
    // Only the latest allocation can be taken back, and only one step: last_ is then null until
    // the next take().
    if (ptr != last_) return;  // the rest waits for the tile's end
    used_ = static_cast<std::size_t>(last_ - blocks_[block_].memory.get());
    last_ = nullptr;
}

bool NavBakeArena::owns(const void* ptr) const {
    // std::less orders pointers into unrelated blocks, which the built-in < does not guarantee.
    const std::less_equal<const void*> le;
    const std::less<const void*> lt;
    return std::any_of(blocks_.begin(), blocks_.end(), [&](const Block& b) {
        return le(b.memory.get(), ptr) && lt(ptr, b.memory.get() + b.size);
    });
}

void NavBakeArena::reset() {
    std::size_t total = 0;
    for (const Block& b : blocks_) total += b.size;
    // Up to 16 MiB in total, the blocks stay for the next Scope; above that all of them are freed.
    if (total > kKeptBytes) blocks_.clear();
    block_ = used_ = 0;
    last_ = nullptr;
}

}  // namespace vh
