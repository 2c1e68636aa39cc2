/*
 * Writes a fixed hint into the side note for one quest number; other numbers leave the text alone.
 */
#include "game/levels/FreeQuests.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

VH_REGISTER_COMPONENT(FreeQuests) { c.method("StartFreeQuest", &FreeQuests::StartFreeQuest); }

namespace {
constexpr int kBabyWolfQuest = 4;
}

void FreeQuests::describe(vh::Fields& f) { f.field("sideNotifier", sideNotifier); }

void FreeQuests::StartFreeQuest(int quest) {
    if (quest != kBabyWolfQuest) return;
    // The temporary Ref is there for require, which names the widget if none is found.
    vh::Ref<vh::Text>(sideNotifier->GetComponentInChildren<vh::Text>(true))
        .require("text under sideNotifier")
        .setText("Go Sleep to get Baby Wolf");
}
