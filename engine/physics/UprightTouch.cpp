#include "engine/physics/UprightTouch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vh {

namespace {

// The first t in [from, to] where q2 t^2 + 2 q1 t + q0 <= 0 (the quadratic opens
// upwards or is flat), or a value past `to` when there is none.
double firstWithin(double q2, double q1, double q0, double from, double to) {
    const double none = to + 1;
    auto at = [&](double t) { return (q2 * t + 2 * q1) * t + q0; };
    if (at(from) <= 0) return from;
    if (q2 <= 1e-18) {  // straight: falls only with a negative slope
        if (q1 >= 0) return none;
        const double t = -q0 / (2 * q1);
        return t <= to ? std::max(t, from) : none;
    }
    // Rising from `from` on, it never comes down to 0.
    if (-q1 / q2 <= from) return none;
    const double disc = q1 * q1 - q2 * q0;
    if (disc < 0) return none;
    // The lower root, in the form that loses no digits to cancellation.
    const double s = std::sqrt(disc);
    const double t = q1 < 0 ? q0 / (-q1 + s) : (-q1 - s) / q2;
    return t <= to ? std::max(t, from) : none;
}

}  // namespace

bool uprightFirstTouch(const Vec3& a0, const Vec3& a1, const Vec3& delta, const Vec3& b0,
                       const Vec3& b1, float reach, float& fraction) {
    // Across: h(t) = h0 + t dh; in height, the first core's ends move by dy.
    const double hx = static_cast<double>(a0.x) - b0.x, hz = static_cast<double>(a0.z) - b0.z;
    const double dx = delta.x, dz = delta.z, dy = delta.y;
    const double across2 = dx * dx + dz * dz, acrossDot = hx * dx + hz * dz,
                 across0 = hx * hx + hz * hz;
    const double r2 = static_cast<double>(reach) * reach;
    // Height gap: above = a0.y + t dy - b1.y when positive, below = b0.y - a1.y - t dy.
    const double above0 = static_cast<double>(a0.y) - b1.y,
                 below0 = static_cast<double>(b0.y) - a1.y;
    // Where each height term crosses zero splits the move into spans; on each,
    // the gap in height is one of them (or none) and linear in t.
    std::array<double, 4> cuts{0, 1, 1, 1};
    std::size_t n = 1;
    if (std::abs(dy) > 1e-12) {
        for (const double t : {-above0 / dy, below0 / dy})
            if (t > 0 && t < 1) cuts[n++] = t;
        if (n == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
    }
    cuts[n] = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const double from = cuts[i], to = cuts[i + 1];
        const double mid = (from + to) * 0.5;
        // The height gap on this span as v0 + t dv.
        double v0 = 0, dv = 0;
        if (above0 + mid * dy > 0) {
            v0 = above0;
            dv = dy;
        } else if (below0 - mid * dy > 0) {
            v0 = below0;
            dv = -dy;
        }
        const double t =
            firstWithin(across2 + dv * dv, acrossDot + v0 * dv, across0 + v0 * v0 - r2, from, to);
        if (t <= to) {
            fraction = static_cast<float>(t);
            return true;
        }
    }
    return false;
}

}  // namespace vh
