#pragma once
// A 64-bit key of everything a view draws from, built up piece by piece: two frames
// with the same key draw the same picture.
#include <cstddef>
#include <cstdint>

namespace vh::desktop {

class ViewKey {
public:
    // Any bytes.
    ViewKey& add(const void* data, std::size_t bytes);
    // Eight bytes at a time, for what is hashed every frame (the tail byte by byte).
    ViewKey& addWords(const void* data, std::size_t bytes);
    // Never 0, which stands for "no picture".
    std::uint64_t value() const { return key_ == 0 ? 1 : key_; }

private:
    std::uint64_t key_ = 14695981039346656037ull;
};

}  // namespace vh::desktop
