/*
 * Steps through the tutorial pages, one page for each call of tutorialOk, with progress as the
 * only position kept. The call that finds no page left closes the panel, stores completion and
 * passes control to the LevelManager.
 */
#include "game/levels/Tutorials.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "game/common/ProgressKeys.h"
#include "game/levels/LevelManager.h"
#include "game/monetisation/MediationManager.h"

VH_REGISTER_COMPONENT(Tutorials) { c.method("tutorialOk", &Tutorials::tutorialOk); }

namespace {
vh::GameObject& page(vh::GameObject& panel, int index) {
    vh::Transform* child = panel.transform().GetChild(index);
    if (!child) throw vh::MissingReference("tutorial page " + std::to_string(index));
    return child->gameObject();
}
}  // namespace

void Tutorials::describe(vh::Fields& f) {
    f.field("tutorialPanel", tutorialPanel);
    f.field("levelManager", levelManager);
    f.field("progress", progress);
}

void Tutorials::Start() { vh::MediationManager::Instance()->HideNAtiveBannerAd(); }

void Tutorials::tutorialOk() {
    vh::Prefs::SetInt(keys::Tutorial, 0);
    vh::GameObject& panel = *tutorialPanel;
    // With three pages, progress 0, 1 and 2 each show a page; the fourth call finds 3 > 2 and
    // finishes.
    if (progress > panel.transform().childCount() - 1) {
        panel.SetActive(false);
        vh::Prefs::SetInt(keys::Tutorial, 1);
        levelManager->Tutorial();
        return;
    }
    panel.SetActive(true);
    page(panel, progress).SetActive(true);
    // The new page is already on when the previous one goes off; page 0 has none before it.
    if (progress > 0) page(panel, progress - 1).SetActive(false);
    ++progress;
}
