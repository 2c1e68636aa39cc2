#pragma once
// Copies of a template (content/templates/NAME.json) or of a live scene object,
// with all their children. References inside the copy point at the copy's own
// objects and components; references to anything outside stay as they were.
// The copy's components wake once the whole copy exists. Null, with a log line,
// when the template is missing or bad.
#include <string>

#include "engine/core/Math.h"

namespace vh {

class Engine;
class GameObject;
class Transform;

// At a world position and rotation, under `parent` when given.
GameObject* Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// Keeping the template's own pose (or the original's local pose), under `parent`.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

}  // namespace vh
