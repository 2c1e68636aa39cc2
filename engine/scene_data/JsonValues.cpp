/*
 * Converts single JSON values to C++ values and back. Each reader tests the JSON type and range
 * first and assigns its target last, so a refused value changes only the reason. The vector and
 * rotation readers go through readFloats(), which applies readFloat() to each element. The writers
 * at the end produce the array forms that the readers accept.
 */
#include "engine/scene_data/JsonValues.h"

#include <cmath>
#include <limits>

namespace vh::jsonvalue {

using nlohmann::json;

std::string shown(const json& v) {
    // The replace handler matters: with the default one, dump() throws on invalid UTF-8, and an
    // error message would become an exception.
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

static bool fail(std::string& reason, const char* expected, const json& v) {
    reason = std::string("expected ") + expected + ", found " + shown(v);
    return false;
}

bool readInt(const json& v, int& out, std::string& reason) {
    if (v.is_number_integer()) {
        // The two integer storage kinds are tested apart, so that a large unsigned value is
        // compared before any narrowing: 3000000000 exceeds 2147483647 and is refused instead of
        // wrapping to a negative int.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return fail(reason, "an integer in the int range", v);
            out = static_cast<int>(u);
            return true;
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return fail(reason, "an integer in the int range", v);
        out = static_cast<int>(i);
        return true;
    }
    // 3.0 is still an integer; 3.5 is not.
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return true;
        }
    }
    return fail(reason, "an integer", v);
}

bool readFloat(const json& v, float& out, std::string& reason) {
    if (!v.is_number()) return fail(reason, "a number", v);
    double d = v.get<double>();
    // Checked as a double, before the cast: 1e39 is a valid double but has no float value.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return fail(reason, "a number in the float range", v);
    out = static_cast<float>(d);
    return true;
}

bool readBool(const json& v, bool& out, std::string& reason) {
    if (!v.is_boolean()) return fail(reason, "true or false", v);
    out = v.get<bool>();
    return true;
}

bool readString(const json& v, std::string& out, std::string& reason) {
    if (!v.is_string()) return fail(reason, "a string", v);
    out = v.get<std::string>();
    return true;
}

template <int N>
static bool readFloats(const json& v, float (&out)[N], std::string& reason, const char* expected) {
    if (!v.is_array() || v.size() != N) return fail(reason, expected, v);
    // Filled first, so that a bad third element does not leave two new values in out. The
    // element's own reason is dropped for one that shows the whole array.
    float tmp[N];
    for (int i = 0; i < N; ++i) {
        std::string why;
        if (!readFloat(v[static_cast<std::size_t>(i)], tmp[i], why))
            return fail(reason, expected, v);
    }
    for (int i = 0; i < N; ++i) out[i] = tmp[i];
    return true;
}

bool readVec2(const json& v, Vec2& out, std::string& reason) {
    float f[2];
    if (!readFloats<2>(v, f, reason, "an array of 2 numbers")) return false;
    out = Vec2(f[0], f[1]);
    return true;
}

bool readVec3(const json& v, Vec3& out, std::string& reason) {
    float f[3];
    if (!readFloats<3>(v, f, reason, "an array of 3 numbers")) return false;
    out = Vec3(f[0], f[1], f[2]);
    return true;
}

bool readRotation(const json& v, Quat& out, std::string& reason) {
    const char* expected = "a rotation: [x, y, z, w] or {\"euler\": [x, y, z]}";
    if (v.is_object()) {
        // Exactly one key, so {"euler": [0, 90, 0], "w": 1} is refused rather than half read.
        if (v.size() != 1 || !v.contains("euler")) return fail(reason, expected, v);
        float e[3];
        if (!readFloats<3>(v["euler"], e, reason, expected)) return false;
        out = vmath::euler(Vec3(e[0], e[1], e[2]));
        return true;
    }
    float q[4];
    if (!readFloats<4>(v, q, reason, expected)) return false;
    // The file puts w last and the constructor takes it first: [0, 0, 0, 1] becomes Quat(1, 0, 0,
    // 0), the identity.
    Quat r(q[3], q[0], q[1], q[2]);
    float len = glm::length(r);
    // Written as a negated comparison so that NaN fails too. What passes is scaled to unit length:
    // [0, 0, 0, 2] is stored with w = 1.
    if (!(len > 1e-6f) || !std::isfinite(len)) {
        reason = "a rotation quaternion cannot be zero, found " + shown(v);
        return false;
    }
    out = r / len;
    return true;
}

json vec2(const Vec2& v) { return json::array({v.x, v.y}); }
json vec3(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
json rotation(const Quat& q) { return json::array({q.x, q.y, q.z, q.w}); }

}  // namespace vh::jsonvalue
