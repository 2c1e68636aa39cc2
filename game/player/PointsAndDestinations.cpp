#include "game/player/PointsAndDestinations.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(PointsAndDestinations) { c.method("Action", &PointsAndDestinations::Action); }

// Shown only: no scene may hand it an object to remove.
void PointsAndDestinations::describe(vh::Fields& f) { f.shownRef("player", player.get()); }

void PointsAndDestinations::Action() { StartCoroutine(doAction(), "doAction"); }

vh::Routine PointsAndDestinations::doAction() {
    co_await vh::seconds(1);
    // Removing nothing is not an error: the held object was never set.
    if (vh::GameObject* target = player.get()) gameObject().engine().Destroy(*target);
}
