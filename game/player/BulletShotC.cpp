/*
 * Moves the shot by rewriting its transform every frame, while a timed removal queued in Start
 * limits its life. Trigger and collision contacts both end in met, which ignores everything not
 * tagged Wall and otherwise removes the shot early.
 */
#include "game/player/BulletShotC.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_data/Instantiate.h"
#include "game/player/BulletStatusC.h"

VH_REGISTER_COMPONENT(BulletShotC) {}

void BulletShotC::describe(vh::Fields& f) {
    f.field("Speed", Speed);
    f.field("relativeDirection", relativeDirection);
    f.field("duration", duration);
    f.field("shooterTag", shooterTag);
    f.field("hitEffect", hitEffect);
}

void BulletShotC::Start() {
    vh::Ref<BulletStatusC> bullet = GetComponent<BulletStatusC>();
    // The status's effect replaces whatever the scene data put in hitEffect, so a BulletStatusC
    // must sit on the same object.
    hitEffect = bullet.require("BulletStatusC on the shot").hitEffect;
    vh::Ref<vh::Rigidbody> body = GetComponent<vh::Rigidbody>();
    // Flown by its transform: gravity and contacts must not steer it.
    body.require("Rigidbody on the shot").isKinematic = true;
    gameObject().engine().Destroy(gameObject(), duration);
}

void BulletShotC::Update() {
    // The rotation turns the local direction into world space. With Speed 20 and a frame of 0.02
    // s, a unit direction gives a step of 0.4 units; a longer direction vector flies faster.
    const vh::Vec3 step =
        transform().rotation() * relativeDirection * (Speed * vh::Time::deltaTime());
    transform().setPosition(transform().position() + step);
}

void BulletShotC::OnTriggerEnter(vh::Collider& other) { met(other.gameObject()); }

void BulletShotC::OnCollisionEnter(const vh::Collision& collision) {
    if (vh::GameObject* other = collision.gameObject.get()) met(*other);
}

void BulletShotC::met(vh::GameObject& other) {
    // Once removal is pending, further contacts are ignored, so touching two walls at once leaves
    // one effect.
    if (!other.CompareTag("Wall") || gameObject().destroyPending()) return;
    if (!hitEffect.empty())
        vh::Instantiate(hitEffect, transform().position(), transform().rotation());
    gameObject().engine().Destroy(gameObject());
}
