/*
 * Finds the active player model on the first update, looks up the RotCam child under it, and keeps
 * that child switched off from the following update on. The startFollow flag separates the two
 * phases, and choosePlayer clears it once the lookup has succeeded.
 */
#include "game/levels/QuestProgress.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

VH_REGISTER_COMPONENT(QuestProgress) {}

namespace {
constexpr int kQuestModels = 3;
}

void QuestProgress::describe(vh::Fields& f) {
    f.field("playerList", playerList);
    f.field("player", player);
    f.field("RotCam", RotCam);
    // Run-time.
    f.field("startFollow", startFollow);
    // The field interface takes a float while the member is a double, so a copy is offered and
    // stored back only when the visitor changed it.
    const float before = static_cast<float>(time);
    float shownTime = before;
    f.field("time", shownTime);
    if (shownTime != before) time = shownTime;  // reading leaves the double as it is
}

void QuestProgress::Start() { vh::Time::setTimeScale(1); }

void QuestProgress::Update() {
    if (startFollow)
        choosePlayer();
    else
        RotCam->SetActive(false);
}

void QuestProgress::choosePlayer() {
    for (int i = 0; i < kQuestModels; ++i) {
        if (i >= static_cast<int>(playerList.size()))
            throw vh::MissingReference("playerList[" + std::to_string(i) + "]");
        vh::GameObject& model = playerList[static_cast<std::size_t>(i)].require("playerList");
        // There is no early exit, so with entries 0 and 2 both active, entry 2 is chosen. With
        // none active, player keeps the value it had.
        if (model.activeSelf()) player = &model;
    }
    vh::Transform* spare = player->transform().Find("RotCam");
    if (!spare) throw vh::MissingReference("RotCam under " + player->name);
    RotCam = &spare->gameObject();
    // Reached only when nothing above threw; after a failed lookup the flag stays set and the next
    // update searches again.
    startFollow = false;
}
