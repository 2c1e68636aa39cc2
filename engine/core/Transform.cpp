/*
 * Keeps local values as the truth and derives world values from them when asked. Local changes
 * mark the cached pose stale, along with the valid ones below it; the next world read rebuilds
 * them from the parent down. World setters convert their argument into the parent's space and
 * store it as local values. Reparenting and sibling moves edit both ends of the parent and child
 * links together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace vh {

Transform::WorldPose Transform::derivePose(const WorldPose* above, const Vec3& position,
                                           const Quat& rotation, const Vec3& scale) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5,0,0), the local point (1,0,0) lands on (7,0,0).
    const glm::mat4 local = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) *
                            glm::scale(glm::mat4(1), scale);
    WorldPose pose;
    if (above) {
        pose.matrix = above->matrix * local;
        // Normalized again at each level so rounding does not build up down a deep chain.
        pose.rotation = glm::normalize(above->rotation * rotation);
        // Multiplied per axis without regard to rotation, so under a rotated child of an unevenly
        // scaled parent the matrix holds a skew that this value does not show.
        pose.scale = above->scale * scale;
    } else {
        pose.matrix = local;
        pose.rotation = rotation;
        pose.scale = scale;
    }
    pose.valid = true;
    return pose;
}

void Transform::derive() const {
    // Asking the parent for world() derives it first, which is what keeps a valid transform's
    // parent valid.
    world_ = derivePose(parent_ ? &parent_->world() : nullptr, localPosition_, localRotation_,
                        localScale_);
}

void Transform::invalidate() {
    world_.valid = false;
    // Bumped once per fall from valid to stale, however many setters run before the next derive.
    ++poseVersion_;  // a transform that is not valid has been bumped since it last was
    for (Transform* c : children_)
        if (c->world_.valid) c->invalidate();
}

Vec3 Transform::position() const {
    // Needs the parent's pose only; this transform's own matrix is not built for it.
    return positionUnder(parent_ ? &parent_->world() : nullptr, localPosition_);
}

void Transform::setPosition(const Vec3& p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    moved();
}

Quat Transform::rotation() const { return world().rotation; }

void Transform::setRotation(const Quat& q) {
    Quat n = glm::normalize(q);
    // World rotation is parent * local, so the parent's inverse goes on the left: a parent turned
    // 90 degrees about Y and a wanted 120 about Y store 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
    moved();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const { return world().scale; }

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorld() * glm::vec4(p, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(glm::inverse(localToWorld()) * glm::vec4(p, 1));
}

void Transform::Translate(const Vec3& d, Space space) {
    // A Self move is rotated but not scaled, so its length is in world units whatever the scale.
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(const Vec3& e, Space space) {
    Quat q = vmath::euler(e);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = vmath::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = vmath::angleAxis(degrees, axis);
    // Swings the offset from the point, then gives the orientation the same turn, so the side
    // facing the point keeps facing it.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target at this position gives no direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    setRotation(vmath::lookRotation(d, up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a loop
    // Read before the links change: afterwards these would be derived under the new parent.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    moved();
    if (worldPositionStays) {
        setPosition(p);
        setRotation(r);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Undoes the new parent's scale per axis: world 6 under a parent of 2 stores 3. A parent
        // axis of 0 cannot be divided out, so the world value is stored as it is.
        localScale_ = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                           ps.z != 0 ? s.z / ps.z : s.z);
        moved();
    }
    owner_->refreshActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    std::string_view head = path, rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (Transform* c : children_) {
        if (c->gameObject().name != head) continue;
        // Also reached by a path with a trailing slash: "A/" leaves an empty rest and returns A.
        if (rest.empty()) return c;
        // A miss goes on to the next child, so siblings sharing a name are each searched.
        if (Transform* found = c->Find(rest)) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the index counts places among the others: with three siblings,
    // 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace vh
