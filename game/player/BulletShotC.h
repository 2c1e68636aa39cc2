#pragma once
// A flying shot: it flies straight along its own direction, stops at walls (tag
// "Wall") with its hit effect, and is gone after `duration` seconds. Whatever
// else it meets is its bullet status's business.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BulletShotC : public vh::Component {
    VH_COMPONENT(BulletShotC)

public:
    float Speed = 20;                     // units/s
    vh::Vec3 relativeDirection{0, 0, 1};  // flight direction in the shot's own frame
    float duration = 1;                   // s before the shot removes itself
    std::string shooterTag = "Player";    // kept for the scene data; the bullet status decides
    std::string hitEffect;                // template left at a wall; taken from the bullet status

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(vh::Collider& other) override;
    void OnCollisionEnter(const vh::Collision& collision) override;

private:
    void met(vh::GameObject& other);
};
