/*
 * Folds bytes into a running 64-bit hash that carries on from call to call, so the order of calls
 * matters. The same bytes can give different keys through add and addWords, so use the same one
 * for a given piece.
 */
#include "engine/render/desktop/ViewKey.h"

#include <cstring>

namespace vh::desktop {

ViewKey& ViewKey::add(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) key_ = (key_ ^ p[i]) * 1099511628211ull;
    return *this;
}

ViewKey& ViewKey::addWords(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word = 0;
        // Copied out because the data need not be aligned for a 64-bit read.
        std::memcpy(&word, p + i, 8);
        key_ = (key_ ^ word) * 0x100000001b3ull;
        // Multiplication carries changes only upwards; the shift brings high bits back down.
        key_ ^= key_ >> 29;
    }
    return add(p + i, bytes - i);
}

}  // namespace vh::desktop
