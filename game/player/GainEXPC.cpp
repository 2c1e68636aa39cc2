/*
 * Passes expGain to the player's StatusC once, in Start, finding the player by tag if none was
 * set; a player without a status gains nothing.
 */
#include "game/player/GainEXPC.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(GainEXPC) {}

void GainEXPC::describe(vh::Fields& f) {
    f.field("expGain", expGain);
    f.field("player", player);
}

void GainEXPC::Start() {
    if (!player) player = gameObject().engine().findWithTag("Player");
    if (auto* status = player->GetComponent<StatusC>()) status->gainEXP(expGain);
}
