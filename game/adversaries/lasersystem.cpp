#include "game/adversaries/lasersystem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "game/common/EnterIntoTrigger.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(lasersystem) { c.method("startlaser", &lasersystem::startlaser); }

namespace {
constexpr int kBeamPoints = 2;

bool sparedByLaser(const vh::GameObject& g) {
    return g.CompareTag("Enemy") || g.CompareTag("Grass");
}

// Switching the player off would leave a level that can be neither won nor
// lost: the beam catches the player instead, and the catch loses the level once.
void strike(vh::GameObject& struck) {
    if (sparedByLaser(struck)) return;
    if (struck.CompareTag("Player")) {
        if (auto* status = struck.GetComponent<StatusC>()) {
            if (status->dead) return;  // already caught, by this beam or another
            status->dead = true;
            vh::Ref<EnterIntoTrigger> director =
                struck.engine().findObjectOfType<EnterIntoTrigger>();
            director.require("the level director").TriggerFail();
            return;
        }
    }
    struck.SetActive(false);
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
        strike(hit.collider.require("collider").gameObject());
    } else {
        beam.SetPosition(1, origin + kRange * direction);
    }
    co_await vh::seconds(kPulseTime);
    stop = true;
    line.require("line").setEnabled(false);
}
