#pragma once
// Conversions between JSON values and the field types of components. Each reader
// returns false with a reason ("expected an integer, found \"3\"") and leaves the
// target untouched.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace vh::jsonvalue {

// A short rendering of a value for error messages.
std::string shown(const nlohmann::json& v);

bool readInt(const nlohmann::json& v, int& out, std::string& reason);
bool readFloat(const nlohmann::json& v, float& out, std::string& reason);
bool readBool(const nlohmann::json& v, bool& out, std::string& reason);
bool readString(const nlohmann::json& v, std::string& out, std::string& reason);
bool readVec2(const nlohmann::json& v, Vec2& out, std::string& reason);
bool readVec3(const nlohmann::json& v, Vec3& out, std::string& reason);
// [x, y, z, w] or {"euler": [x, y, z]} in degrees.
bool readRotation(const nlohmann::json& v, Quat& out, std::string& reason);

nlohmann::json vec2(const Vec2& v);
nlohmann::json vec3(const Vec3& v);
nlohmann::json rotation(const Quat& q);  // [x, y, z, w]

}  // namespace vh::jsonvalue
