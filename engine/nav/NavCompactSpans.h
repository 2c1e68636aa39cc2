#pragma once
// From a tile's solid heightfield to its compact heightfield, as Recast's three
// span filters (low obstacles walked over, ledges, too little headroom) and its
// compact build give it, field for field. The columns are first copied into
// flat arrays, so the filters and the neighbour search read contiguous memory
// instead of following each column's list of spans; and a column beside one
// just like it (most of a floor) is known to be no ledge there and to link
// each span to its twin, without comparing them span by span.
#include <recastnavigation/Recast.h>

#include <cstdint>

namespace vh {

class NavCompactSpans {
public:
    // `out` must be freshly allocated. The solid field is only read: the filters'
    // verdicts go into `out`'s areas. False when memory ran out.
    static bool build(const rcHeightfield& solid, int walkableHeight, int walkableClimb,
                      rcCompactHeightfield& out);

private:
    struct Span {
        std::uint16_t floor, ceiling;  // its top, and the bottom of the one above it
        unsigned char area;
    };

    NavCompactSpans(const rcHeightfield& solid, int walkableHeight, int walkableClimb);
    ~NavCompactSpans();
    NavCompactSpans(const NavCompactSpans&) = delete;
    NavCompactSpans& operator=(const NavCompactSpans&) = delete;

    bool flatten();
    bool ledge(const Span& s, int x, int z) const;
    bool sameColumns(int a, int b) const;
    bool sameOpenColumns(const rcCompactHeightfield& out, int a, int b) const;
    bool keepWalkable(rcCompactHeightfield& out) const;
    void connect(rcCompactHeightfield& out) const;
    int neighbour(const rcCompactHeightfield& out, const rcCompactSpan& s, int column) const;

    const rcHeightfield& solid_;
    const int w_, h_, walkableHeight_, climb_;
    int* first_ = nullptr;  // column -> its spans in spans_, the next's at [column + 1]
    Span* spans_ = nullptr;
    std::uint16_t* lowest_ = nullptr;  // the bottom of each column's lowest span
    unsigned char* sameAs_ = nullptr;  // bit 0: the column at +x is alike, bit 1: at +z
};

}  // namespace vh
