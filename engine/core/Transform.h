#pragma once
// Position, rotation and scale of a GameObject, local to its parent, with the
// ordered list of children. World values are derived on demand and kept until
// this transform or one above it changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace vh {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        moved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        moved();
    }
    Vec3 localEulerAngles() const { return vmath::toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) {
        localRotation_ = vmath::euler(e);
        moved();
    }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return vmath::toEuler(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(vmath::euler(e)); }
    Vec3 lossyScale() const;
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * vmath::kForward; }
    Vec3 right() const { return rotation() * vmath::kRight; }
    Vec3 up() const { return rotation() * vmath::kUp; }
    void setForward(const Vec3& f) { setRotation(vmath::lookRotation(f)); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    enum class Space { Self, World };
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = vmath::kUp);
    void LookAt(const Transform& target, const Vec3& worldUp = vmath::kUp) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    Transform& root();
    // Reparents; with worldPositionStays the world pose is kept. A null parent makes a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;          // null when out of range
    Transform* Find(std::string_view path) const;  // "Child/Grandchild", direct children first
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Changes whenever the world pose may have changed (this transform's or one
    // above it): a reader that kept the pose of one version can keep using it.
    std::uint32_t poseVersion() const { return poseVersion_; }

    // World matrix (translation * rotation * scale down the parent chain).
    glm::mat4 localToWorld() const { return world().matrix; }

    // The world values as derived from the chain above; valid only while `valid`.
    // A valid transform has a valid parent, so invalidating stops at the first
    // transform that is invalid already.
    struct WorldPose {
        glm::mat4 matrix{1};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        bool valid = false;
    };
    // The world values of a transform with these local values under a parent with
    // `above` (null for a root), to the bit as a live one derives them: scene data
    // is placed with it before its objects exist. `rotation` is normalized already.
    static WorldPose derivePose(const WorldPose* above, const Vec3& position, const Quat& rotation,
                                const Vec3& scale);
    // Where position() puts `position` under a parent with `above`.
    static Vec3 positionUnder(const WorldPose* above, const Vec3& position) {
        return above ? Vec3(above->matrix * glm::vec4(position, 1)) : position;
    }

private:
    const WorldPose& world() const {
        if (!world_.valid) derive();
        return world_;
    }
    void derive() const;
    // This transform's local values changed: its world values and those below go stale.
    void moved() {
        if (world_.valid) invalidate();
    }
    void invalidate();

    friend class GameObject;
    friend class Engine;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable WorldPose world_;
    std::uint32_t poseVersion_ = 0;
};

}  // namespace vh
