#include "game/adversaries/lasersystem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"

VH_REGISTER_COMPONENT(lasersystem) { c.method("startlaser", &lasersystem::startlaser); }

namespace {
constexpr int kBeamPoints = 2;

bool sparedByLaser(const vh::GameObject& g) {
    return g.CompareTag("Enemy") || g.CompareTag("Grass");
}
}  // namespace

void lasersystem::describe(vh::Fields& f) {
    f.field("line", line);
    f.field("startingpoint", startingpoint);
    f.field("stop", stop);
}

void lasersystem::Start() { line.require("line").setEnabled(false); }

void lasersystem::startlaser() {
    stop = false;
    // Pulses overlap: a new one leaves the one still showing alone.
    StartCoroutine(laser(), "laser");
}

vh::Routine lasersystem::laser() {
    vh::LineRenderer& beam = line.require("line");
    beam.setEnabled(true);
    const vh::Transform& from = startingpoint.require("startingpoint").transform();
    const vh::Vec3 origin = from.position();
    const vh::Vec3 direction = vh::vmath::normalized(from.forward());
    if (beam.positionCount() < kBeamPoints) beam.setPositionCount(kBeamPoints);
    beam.SetPosition(0, origin);
    vh::RaycastHit hit;
    if (vh::Physics::Raycast(origin, direction, hit, kRange)) {
        beam.SetPosition(1, hit.point);
        vh::GameObject& struck = hit.collider.require("collider").gameObject();
        if (!sparedByLaser(struck)) struck.SetActive(false);
    } else {
        beam.SetPosition(1, origin + kRange * direction);
    }
    co_await vh::seconds(kPulseTime);
    stop = true;
    line.require("line").setEnabled(false);
}
