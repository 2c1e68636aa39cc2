/*
 * Carries one object reference, which PlayerInputControllerC copies at its start.
 */
#include "game/player/Manager.h"

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(Manager) {}

void Manager::describe(vh::Fields& f) { f.field("gameManager", gameManager); }
