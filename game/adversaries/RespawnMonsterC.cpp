#include "game/adversaries/RespawnMonsterC.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/Instantiate.h"

VH_REGISTER_COMPONENT(RespawnMonsterC) {}

namespace {

constexpr float kSpiderLift = 2;     // the spider's remains would sink into the floor
constexpr float kRemainsLinger = 1;  // s the remains stay after the monster is back

}  // namespace

void RespawnMonsterC::describe(vh::Fields& f) {
    f.field("enemy", enemy);
    f.field("pointName", pointName);
    f.field("delay", delay);
    f.field("randomPoint", randomPoint);
    f.field("dontDestroy", dontDestroy);
}

void RespawnMonsterC::Start() {
    if (dontDestroy) {
        if (gameObject().name == "Spider_death(Clone)")
            transform().setPosition(transform().position() + vh::Vec3(0, kSpiderLift, 0));
        return;
    }
    StartCoroutine(respawn(), "respawn");
}

vh::Routine RespawnMonsterC::respawn() {
    vh::Engine& engine = gameObject().engine();
    const std::vector<vh::GameObject*> points = engine.findAllWithTag(pointName);
    if (points.empty()) {
        engine.Destroy(gameObject(), delay + kRemainsLinger);
        co_return;
    }
    const vh::Ref<vh::GameObject> point =
        points[static_cast<std::size_t>(vh::Random::range(0, static_cast<int>(points.size())))];

    co_await vh::seconds(delay);

    const vh::Vec3 scatter(vh::Random::range(0.0f, randomPoint), 0,
                           vh::Random::range(0.0f, randomPoint));
    const vh::Vec3 at = point.require("the chosen spawn point").transform().position() + scatter;
    // A copy carries its template's own name, with no suffix, so the monster can be
    // found by name just like the first one.
    if (!vh::Instantiate(enemy, at, vh::Quat(1, 0, 0, 0)))
        throw vh::MissingReference("enemy (template)");
    engine.Destroy(gameObject(), kRemainsLinger);
}
