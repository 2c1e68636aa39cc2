/*
 * Places prints on request from drawFootprint, which is registered by name so that it can be
 * called from data. Each accepted call swaps the side, places the template and starts the trails
 * coroutine, which holds allowTrail false for the cool-down.
 */
#include "game/adversaries/FootprintSystem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/Instantiate.h"
#include "game/common/CharacterChoice.h"

VH_REGISTER_COMPONENT(FootprintSystem) {
    c.method("drawFootprint", &FootprintSystem::drawFootprint);
}

void FootprintSystem::describe(vh::Fields& f) {
    f.field("footprint", footprint);
    f.field("players", players);
    f.field("allowTrail", allowTrail);
    f.field("foot", foot);
    f.field("time", time);
}

vh::GameObject& FootprintSystem::activeBody() {
    const int index = CharacterChoice::count;
    // The selection index is shared state set elsewhere, so it is checked against this list before
    // use.
    if (index < 0 || index >= static_cast<int>(players.size()))
        throw vh::MissingReference("players entry " + std::to_string(index));
    return players[static_cast<std::size_t>(index)].require("players entry");
}

void FootprintSystem::drawFootprint(const std::string& state) {
    if (!allowTrail) return;
    // Swapping only after the gate means refused calls do not disturb the alternation. For a body
    // at x = 2, prints land at 2.33, then 1.67.
    foot = foot == 0 ? 1 : 0;
    const vh::Transform& body = activeBody().transform();
    vh::Vec3 at = body.position();
    at.x += foot == 1 ? kSideOffset : -kSideOffset;
    // The print points back along the path.
    const vh::Quat facing = vh::vmath::euler({0, body.eulerAngles().y + 180, 0});
    vh::Instantiate(footprint, at, facing);
    if (state == "Walking")
        time = kWalkingCooldown;
    else if (state == "Running")
        time = kRunningCooldown;
    // The time must be set before this, because the coroutine reads it for its wait.
    StartCoroutine(trails(), "trails");
}

vh::Routine FootprintSystem::trails() {
    allowTrail = false;
    co_await vh::seconds(time);
    allowTrail = true;
}
