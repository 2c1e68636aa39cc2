/*
 * Resets the world rotation every frame, since a turning parent would otherwise carry it along.
 */
#include "game/props/FreezeRotation.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

VH_REGISTER_COMPONENT(FreezeRotation) {}

void FreezeRotation::Update() { transform().setRotation(vh::vmath::identity()); }
