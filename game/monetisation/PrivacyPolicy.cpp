/*
 * Holds the game behind a stored consent flag: Awake's check and the accept button both end in
 * passToLoading, which swaps this panel for the loading canvas.
 */
#include "game/monetisation/PrivacyPolicy.h"

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "game/common/ProgressKeys.h"

using vh::Prefs;

VH_REGISTER_COMPONENT(PrivacyPolicy) {
    c.method("AcceptPolicy", &PrivacyPolicy::AcceptPolicy);
    c.method("Exit", &PrivacyPolicy::Exit);
}

void PrivacyPolicy::describe(vh::Fields& f) { f.field("LoadingCanvas", LoadingCanvas); }

void PrivacyPolicy::Awake() {
    // Only a stored 1 counts as consent; with another value the panel stays up.
    if (Prefs::GetInt(keys::PrivacyPolicy) == 1) passToLoading();
}

void PrivacyPolicy::AcceptPolicy() {
    Prefs::SetInt(keys::PrivacyPolicy, 1);
    passToLoading();
}

void PrivacyPolicy::Exit() { vh::Application::Quit(); }

void PrivacyPolicy::passToLoading() {
    LoadingCanvas->SetActive(true);
    gameObject().SetActive(false);
}
