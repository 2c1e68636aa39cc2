#pragma once
// A compact heightfield eroded by the agent's radius and given its distance
// field, as Recast's erosion and distance field give them, value for value.
// Each span's four neighbours are looked up once and kept for both distance
// transforms and the blur, which Recast decodes again every time; and a pass
// carries the span it has just finished in a register instead of reading it
// back, which would hold every step up behind the one before.
#include <recastnavigation/Recast.h>

#include <cstdint>

namespace vh {

class NavDistanceField {
public:
    // Spans nearer than `radius` cells to an edge are made unwalkable, then the
    // field's distances and their largest are set. False when memory ran out.
    static bool build(int radius, rcCompactHeightfield& chf);

private:
    NavDistanceField(rcCompactHeightfield& chf);
    ~NavDistanceField();
    NavDistanceField(const NavDistanceField&) = delete;
    NavDistanceField& operator=(const NavDistanceField&) = delete;

    void link();
    void erode(int radius);
    std::uint16_t measure();
    void blur(std::uint16_t* out) const;
    void forward(std::uint16_t* dist) const;
    // The backward pass; `done` gets each span once its distance is final.
    template <class Done>
    void backward(std::uint16_t* dist, Done&& done) const;

    rcCompactHeightfield& chf_;
    const int count_;
    int* nb_ = nullptr;  // span -> its neighbour in each direction (-x, +z, +x, -z), or -1
    std::uint16_t* dist_ = nullptr;
};

}  // namespace vh
