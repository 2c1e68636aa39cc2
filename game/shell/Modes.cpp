/*
 * Decides how the free-mode lock is drawn and sends the player on to the chosen mode. Start
 * settles the lock from the preferences store; the two play methods record the mode there before
 * they load a scene, so the choice survives the scene change. The remaining handlers only switch
 * the panel and the lock picture.
 */
#include "game/shell/Modes.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/common/ProgressKeys.h"

using vh::Prefs;

VH_REGISTER_COMPONENT(Modes) {
    c.method("playCareerMode", &Modes::playCareerMode);
    c.method("playFreeMode", &Modes::playFreeMode);
    c.method("showCnvFreeMode", &Modes::showCnvFreeMode);
    c.method("hideCnvFreeMode", &Modes::hideCnvFreeMode);
    c.method("hideLocker", &Modes::hideLocker);
    c.method("watchVideo", &Modes::watchVideo);
}

namespace {
constexpr std::string_view kUnlocked = "unlocked";
}

void Modes::describe(vh::Fields& f) {
    f.field("CnvFreeMode", CnvFreeMode);
    f.field("lockImage", lockImage);
}

void Modes::Start() {
    // The unlocked mark is stored, so it holds even if Quest later drops. Quest 9 writes it; Quest
    // 8 does not, but a mark written earlier still opens the mode.
    if (Prefs::GetInt(keys::Quest) > kHighestLockedQuest)
        Prefs::SetString(keys::FreeModeLock, kUnlocked);
    const bool unlocked =
        Prefs::HasKey(keys::FreeModeLock) && Prefs::GetString(keys::FreeModeLock) == kUnlocked;
    lockImage->gameObject().SetActive(!unlocked);
}

void Modes::playCareerMode() {
    Prefs::SetString(keys::Scene, "CutScene");
    Prefs::SetInt(keys::FreeMode, 0);
    vh::Log::write("Career Mode");
    gameObject().engine().scenes().LoadScene("InAppPurchase");
}

void Modes::playFreeMode() {
    Prefs::SetString(keys::Scene, "CutScene");
    Prefs::SetInt(keys::FreeMode, 1);
    vh::Log::write("Free Mode");
    gameObject().engine().scenes().LoadScene("Loading");
}

void Modes::showCnvFreeMode() { CnvFreeMode->gameObject().SetActive(true); }

void Modes::hideCnvFreeMode() { CnvFreeMode->gameObject().SetActive(false); }

// Hides the lock for this visit only: nothing is stored, so Start decides afresh next time.
void Modes::hideLocker() {
    CnvFreeMode->gameObject().SetActive(false);
    lockImage->gameObject().SetActive(false);
}

// The free-mode offer's video button; the offer grants nothing yet.
void Modes::watchVideo() {}
