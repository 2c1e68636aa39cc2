/*
 * Start puts the menu into a known state and schedules the late buttons; after that Update
 * refreshes the coin text and the other methods are short, separate actions. Lasting values go
 * through Prefs, while modecheck holds a run-wide copy of the stored look. Two values link
 * separate calls: modecheck from one toggle to the next, and exitpanel from Rateus to norateus.
 * Awake must run before Start, as it finds the audio source.
 */
#include "game/shell/mainmenu.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"
#include "game/monetisation/LinkSettings.h"
#include "game/monetisation/MediationManager.h"
#include "game/monetisation/TimeReward.h"

using vh::Prefs;

VH_REGISTER_COMPONENT(mainmenu) {
    c.method("PlayShow", &mainmenu::PlayShow);
    c.method("ResetShow", &mainmenu::ResetShow);
    c.method("Play_ButtonClickSound", &mainmenu::Play_ButtonClickSound);
    c.method("Play_ButtonCoins", &mainmenu::Play_ButtonCoins);
    c.method("PlayLevel", &mainmenu::PlayLevel);
    c.method("DelayLoadScene", &mainmenu::DelayLoadScene);
    c.method("Reset", &mainmenu::Reset);
    c.method("Exitscreen", &mainmenu::Exitscreen);
    c.method("noexit", &mainmenu::noexit);
    c.method("Exit", &mainmenu::Exit);
    c.method("Rateus", &mainmenu::Rateus);
    c.method("norateus", &mainmenu::norateus);
    c.method("more", &mainmenu::more);
    c.method("TimeRewardPanelOff", &mainmenu::TimeRewardPanelOff);
    c.method("TimeRewardPanelOn", &mainmenu::TimeRewardPanelOn);
    c.method("Modefunction", &mainmenu::Modefunction);
    c.method("onboard", &mainmenu::onboard);
    c.method("moonkite", &mainmenu::moonkite);
    c.method("sundrift", &mainmenu::sundrift);
}

namespace {

// The component a toggle half must carry; without it the operation stops there.
template <class T>
T& partOf(const vh::Ref<vh::GameObject>& object, const char* field) {
    // Tells two failures apart: an unset field fails in require under its own name, while an
    // object lacking the component throws with the field and the class name.
    vh::GameObject& o = object.require(field);
    T* part = o.GetComponent<T>();
    if (!part) throw vh::MissingReference(std::string(field) + " " + std::string(T::kClassName));
    return *part;
}

}  // namespace

void mainmenu::describe(vh::Fields& f) {
    f.field("exitscreen", exitscreen);
    f.field("sound_touch", sound_touch);
    f.field("sound_coins", sound_coins);
    f.field("Playbutton", Playbutton);
    f.field("Resetbutton", Resetbutton);
    f.field("Exitbutton", Exitbutton);
    f.field("Mode", Mode);
    f.field("Mode2", Mode2);
    f.field("DLight", DLight);
    f.field("score", score);
    f.field("onBoard", onBoard);
    f.field("exitpanel", exitpanel);
    f.shown("modecheck", modecheck);  // shared by every menu
}

void mainmenu::Awake() { audioSource_ = GetComponent<vh::AudioSource>(); }

void mainmenu::Start() {
    // The store is reset first and then read back, so each arrival at the menu starts from look 0,
    // whatever was chosen before.
    Prefs::SetInt(keys::Mode, 0);
    modecheck = Prefs::GetInt(keys::Mode);
    // Only the key's presence counts, not its value; the hint returns after Reset, which deletes
    // the key.
    if (!Prefs::HasKey(keys::OnBoardMM)) onBoard->SetActive(true);
    Playbutton->SetActive(false);
    Resetbutton->SetActive(false);
    Exitbutton->SetActive(false);
    // Undoes a pause or slow motion carried over from the scene before.
    vh::Time::setTimeScale(1);
    Invoke(
        kResetShowDelay, [this] { ResetShow(); }, "ResetShow");
    Invoke(
        kPlayShowDelay, [this] { PlayShow(); }, "PlayShow");
    audioSource_.require("AudioSource").volume = 1;
    vh::Application::setOrientation(vh::ScreenOrientation::LandscapeLeft);
    exitscreen->SetActive(false);
    vh::MediationManager::Instance()->ShowBannerAd();
}

// Read from the store on every frame, so a reward paid while the menu is open shows without a call
// to this class.
void mainmenu::Update() { score->setText(std::to_string(Prefs::GetInt(keys::TotalScore))); }

void mainmenu::PlayShow() { Playbutton->SetActive(true); }

void mainmenu::ResetShow() {
    Resetbutton->SetActive(true);
    Exitbutton->SetActive(true);
}

void mainmenu::Play_ButtonClickSound() {
    audioSource_.require("AudioSource").PlayOneShot(sound_touch, kClickVolume);
}

void mainmenu::Play_ButtonCoins() {
    audioSource_.require("AudioSource").PlayOneShot(sound_coins, 1);
}

// The load waits half a second so that the click can be heard before the scene is replaced.
void mainmenu::PlayLevel() {
    Play_ButtonClickSound();
    Invoke(
        kPlayLoadDelay, [this] { DelayLoadScene(); }, "DelayLoadScene");
}

void mainmenu::DelayLoadScene() { gameObject().engine().scenes().LoadScene("CrazyLevelScene"); }

void mainmenu::Reset() {
    Play_ButtonClickSound();
    // Clears the whole store: coins, the hint's key and the look go together. Values in runState
    // are not in the store and are not touched here.
    Prefs::DeleteAll();
    gameObject().engine().scenes().LoadScene("Splash");
}

void mainmenu::Exitscreen() {
    Play_ButtonClickSound();
    exitscreen->SetActive(true);
    vh::MediationManager::Instance()->ShowInterstitialAd();
}

void mainmenu::noexit() {
    Play_ButtonClickSound();
    exitscreen->SetActive(false);
}

void mainmenu::Exit() {
    Play_ButtonClickSound();
    vh::Application::Quit();
}

void mainmenu::Rateus() {
    Play_ButtonClickSound();
    // Closes an open exit panel and remembers to bring it back. The else branch matters: without
    // it, a true left from an earlier visit would make norateus open an exit panel that had not
    // been showing.
    if (exitscreen->activeSelf()) {
        exitscreen->SetActive(false);
        exitpanel = true;
    } else {
        exitpanel = false;
    }
}

void mainmenu::norateus() {
    Play_ButtonClickSound();
    if (exitpanel) exitscreen->SetActive(true);
}

void mainmenu::more() { Play_ButtonClickSound(); }

void mainmenu::TimeRewardPanelOff() { setTimeRewardPanel(false); }

void mainmenu::TimeRewardPanelOn() { setTimeRewardPanel(true); }

void mainmenu::setTimeRewardPanel(bool active) {
    // The panel is found by position, so it must remain the first child of the TimeReward object.
    vh::Transform* panel =
        TimeReward::instance.require("TimeReward.instance").transform().GetChild(0);
    if (!panel) throw vh::MissingReference("TimeReward.instance child 0");
    panel->gameObject().SetActive(active);
}

// Each branch ends up changing modecheck, so calls alternate: 0 goes to the alternate look and 1
// back to the standard one. Any other value does nothing.
void mainmenu::Modefunction() {
    if (modecheck == 1)
        showStandardLook();
    else if (modecheck == 0)
        showAlternateLook();
}

// The incoming half is switched on before the outgoing one goes off, and the new mode is stored in
// between. partOf throws on a missing part, so the place of failure decides how much is done: a
// missing Image on Mode leaves mode 0 already saved.
void mainmenu::showStandardLook() {
    vh::Animator& animator2 = partOf<vh::Animator>(Mode2, "Mode2");
    animator2.setEnabled(true);
    partOf<vh::Image>(Mode2, "Mode2").setEnabled(true);
    animator2.SetBool("t2", true);
    Prefs::SetInt(keys::Mode, 0);
    modecheck = Prefs::GetInt(keys::Mode);
    partOf<vh::Image>(Mode, "Mode").setEnabled(false);
    partOf<vh::Animator>(Mode, "Mode").SetBool("t1", false);
    DLight->SetActive(false);
}

void mainmenu::showAlternateLook() {
    partOf<vh::Image>(Mode, "Mode").setEnabled(true);
    vh::Animator& animator1 = partOf<vh::Animator>(Mode, "Mode");
    animator1.setEnabled(true);
    animator1.SetBool("t1", true);
    Prefs::SetInt(keys::Mode, 1);
    modecheck = Prefs::GetInt(keys::Mode);
    partOf<vh::Animator>(Mode2, "Mode2").SetBool("t2", false);
    // Only the Image is hidden; the Animator stays enabled.
    partOf<vh::Image>(Mode2, "Mode2").setEnabled(false);
    DLight->SetActive(true);
}

void mainmenu::onboard() { Prefs::SetInt(keys::OnBoardMM, 1); }

void mainmenu::moonkite() { vh::Application::OpenURL(LinkSettings::standard().moonkite); }

void mainmenu::sundrift() { vh::Application::OpenURL(LinkSettings::standard().sundrift); }
