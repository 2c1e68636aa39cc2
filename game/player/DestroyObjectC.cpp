/*
 * Queues the removal of its whole object once, in Start, so changing duration afterwards has no
 * effect on it.
 */
#include "game/player/DestroyObjectC.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(DestroyObjectC) {}

void DestroyObjectC::describe(vh::Fields& f) { f.field("duration", duration); }

void DestroyObjectC::Start() { gameObject().engine().Destroy(gameObject(), duration); }
