/*
 * Lets a free-mode menu act on the player and the two companions. The first completed Update picks
 * the active model from playerList, and SleepWakeUp depends on that pick. LeaveCallMate flips both
 * companions together and relabels the button.
 */
#include "game/levels/HomePopUp.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/common/Peer.h"
#include "game/kit/CompanionAIC.h"
#include "game/player/PlayerInputControllerC.h"

VH_REGISTER_COMPONENT(HomePopUp) {
    c.method("SleepWakeUp", &HomePopUp::SleepWakeUp);
    c.method("LeaveCallMate", &HomePopUp::LeaveCallMate);
}

namespace {
constexpr int kModels = 3;

// The following flag of the kit's companion AI on a mate or child.
bool& follows(const vh::GameObject& companion) {
    // Returned by reference, so the caller writes straight into the AI's flag.
    if (auto* ai = companion.GetComponent<CompanionAIC>()) return ai->allowFollowing;
    throw vh::MissingReference("a component with allowFollowing on " + companion.name);
}
}  // namespace

void HomePopUp::describe(vh::Fields& f) {
    f.field("playerList", playerList);
    f.field("Mate", Mate);
    f.field("Child", Child);
    f.field("leaveCallButton", leaveCallButton);
    // Run-time: the chosen model, and whether it is still to be picked.
    f.field("player", player);
    f.field("startFlow", startFlow);
}

void HomePopUp::Update() {
    if (!startFlow) return;
    for (int i = 0; i < kModels; ++i) {
        // The list must hold at least three entries; a shorter one throws before startFlow is
        // cleared.
        if (i >= static_cast<int>(playerList.size()))
            throw vh::MissingReference("playerList[" + std::to_string(i) + "]");
        // The loop does not stop at a match, so the last active model wins: with 0 and 2 active, 2
        // is chosen.
        if (playerList[static_cast<std::size_t>(i)]->activeSelf())
            player = playerList[static_cast<std::size_t>(i)];
    }
    startFlow = false;
}

void HomePopUp::SleepWakeUp() {
    PlayerInputControllerC& controller = requirePeer<PlayerInputControllerC>(*player);
    vh::guarded(&controller, "Sleep", [&] { controller.Sleep(); });
}

void HomePopUp::LeaveCallMate() {
    if (!Mate || !Child) {
        vh::Log::write("Please assign mate and child object in HomePopUp script");
        return;
    }
    // Both flags are looked up before either is written, so a missing AI throws with neither
    // changed.
    bool& mateFollows = follows(*Mate);
    bool& childFollows = follows(*Child);
    // If either one follows, both are sent away: mate true and child false gives false for both,
    // and the label becomes "Call".
    const bool follow = !(mateFollows || childFollows);
    mateFollows = follow;
    childFollows = follow;
    vh::Text* label = leaveCallButton->GetComponentInChildren<vh::Text>(true);
    if (!label) throw vh::MissingReference("Text under leaveCallButton");
    label->text = follow ? "Leave" : "Call";
}
