#include "game/levels/HomePopUp.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/levels/FieldLinks.h"
#include "game/levels/SceneLinks.h"

VH_REGISTER_COMPONENT(HomePopUp) {
    c.method("SleepWakeUp", &HomePopUp::SleepWakeUp);
    c.method("LeaveCallMate", &HomePopUp::LeaveCallMate);
}

namespace {
constexpr int kModels = 3;
// The kit's companion AI is reached by its following flag, whatever its class.
constexpr std::string_view kFollowing = "allowFollowing";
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
        if (i >= static_cast<int>(playerList.size()))
            throw vh::MissingReference("playerList[" + std::to_string(i) + "]");
        if (playerList[static_cast<std::size_t>(i)]->activeSelf())
            player = playerList[static_cast<std::size_t>(i)];
    }
    startFlow = false;
}

void HomePopUp::SleepWakeUp() {
    SceneLinks::call(SceneLinks::require(*player, "PlayerInputControllerC"), "Sleep");
}

void HomePopUp::LeaveCallMate() {
    if (!Mate || !Child) {
        vh::Log::write("Please assign mate and child object in HomePopUp script");
        return;
    }
    bool& mateFollows = FieldLinks::requireBool(FieldLinks::requireWithBool(*Mate, kFollowing),
                                                kFollowing);
    bool& childFollows = FieldLinks::requireBool(FieldLinks::requireWithBool(*Child, kFollowing),
                                                 kFollowing);
    const bool follow = !(mateFollows || childFollows);
    mateFollows = follow;
    childFollows = follow;
    vh::Text* label = leaveCallButton->GetComponentInChildren<vh::Text>(true);
    if (!label) throw vh::MissingReference("Text under leaveCallButton");
    label->text = follow ? "Leave" : "Call";
}
