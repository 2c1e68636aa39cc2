/*
 * Runs a career level from set-up to outcome. Start reads the saved level and has LevelManager set
 * it up; Update then watches isfailed and the shared LevelState and starts a coroutine for the
 * matching outcome window. The methods registered by name combine a click sound, panel switches,
 * time scale changes, saved progress and advert calls. The start, pause and outcome windows stop
 * game time with scale 0, and it runs again when a handler or the next Start sets it to 1. levelId
 * counts from 0, LevelState::CurrentLevel from 1.
 */
#include "game/shell/GameManagerMaster.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/adversaries/hide.h"
#include "game/common/LevelState.h"
#include "game/common/ProgressKeys.h"
#include "game/kit/ThirdPersonController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPlan.h"
#include "game/monetisation/LinkSettings.h"
#include "game/monetisation/MediationManager.h"
#include "game/shell/CLProgress.h"

using vh::MediationManager;
using vh::Prefs;
using vh::Time;

namespace Utiltiy {

VH_REGISTER_COMPONENT(GameManagerMaster) {
    c.method("InstructionsUp", &GameManagerMaster::InstructionsUp);
    c.method("InstructionsDown", &GameManagerMaster::InstructionsDown);
    c.method("ShowSuccessPopUp", &GameManagerMaster::ShowSuccessPopUp);
    c.method("ShowStartPopUp", &GameManagerMaster::ShowStartPopUp);
    c.method("PlayClickSound", &GameManagerMaster::PlayClickSound);
    c.method("startok", &GameManagerMaster::startok);
    c.method("pause_menu", &GameManagerMaster::pause_menu);
    c.method("resume", &GameManagerMaster::resume);
    c.method("nextLevel", &GameManagerMaster::nextLevel);
    c.method("RestartSuccess", &GameManagerMaster::RestartSuccess);
    c.method("Homesuccess", &GameManagerMaster::Homesuccess);
    c.method("aftersSuccess", &GameManagerMaster::aftersSuccess);
    c.method("Restart", &GameManagerMaster::Restart);
    c.method("PauseRestart", &GameManagerMaster::PauseRestart);
    c.method("FailedRestart", &GameManagerMaster::FailedRestart);
    c.method("Home", &GameManagerMaster::Home);
    c.method("FailHome", &GameManagerMaster::FailHome);
    c.method("PauseHome", &GameManagerMaster::PauseHome);
    c.method("skip", &GameManagerMaster::skip);
    c.method("SkipYesButton", &GameManagerMaster::SkipYesButton);
    c.method("SkipNoButton", &GameManagerMaster::SkipNoButton);
    c.method("skipno", &GameManagerMaster::skipno);
    c.method("SkipLevel", &GameManagerMaster::SkipLevel);
    c.method("okdone", &GameManagerMaster::okdone);
    c.method("cargame", &GameManagerMaster::cargame);
    c.method("Rateus", &GameManagerMaster::Rateus);
    c.method("Rateus1", &GameManagerMaster::Rateus1);
    c.method("Rateus2", &GameManagerMaster::Rateus2);
    c.method("later", &GameManagerMaster::later);
    c.method("later1", &GameManagerMaster::later1);
    c.method("moonkite", &GameManagerMaster::moonkite);
    c.method("sundrift", &GameManagerMaster::sundrift);
}

namespace {

constexpr float kMasterClickVolume = 0.8f;
constexpr float kFailVolume = 0.7f;
constexpr float kOhNoVolume = 0.4f;
constexpr float kStartPanelDelay = 0.2f;  // s of game time
constexpr float kWindowDelay = 2;         // s of game time before an outcome window
constexpr int kCoinsPerLevel = 500;
constexpr int kLastLevelWithNext = 8;  // "Level" stays 9 after the last level
constexpr int kLastCareerLevel = 9;

// Instance() is dereferenced without a test, so callers need a controller in place; nextLevel()
// makes its own check instead.
MediationManager& ads() { return *MediationManager::Instance(); }

}  // namespace

void GameManagerMaster::describe(vh::Fields& f) {
    f.field("rateuscanvas", rateuscanvas);
    f.field("success", success);
    f.field("failSkip", failSkip);
    f.field("failed", failed);
    f.field("pause", pause);
    f.field("start", start);
    f.field("rateus", rateus);
    f.field("ohno", ohno);
    f.field("Click", Click);
    f.field("FailAudio", FailAudio);
    f.field("levelup", levelup);
    f.field("LevelManager", LevelManager);
    f.field("m_InsPanel", m_InsPanel);
    f.field("m_UpButton", m_UpButton);
    f.field("infobtn", infobtn);
    f.field("pausebtn", pausebtn);
    f.field("m_SecondaryHud", m_SecondaryHud);
    f.field("hidecanvas", hidecanvas);
    f.field("isfailed", isfailed);
    f.field("Uicanvas", Uicanvas);
    f.field("mapinner", mapinner);
    f.field("mapimg", mapimg);
    f.field("CFPP", CFPP);
    f.field("levelId", levelId);  // run-time: read from "Level" at scene start
}

// A missing CLProgress goes unnoticed here and stops only the success handlers that call require()
// on it.
void GameManagerMaster::Awake() { progress_ = GetComponent<CLProgress>(); }

void GameManagerMaster::Start() {
    // These four parts of the play screen stay off until startok() switches them on.
    mapimg->setEnabled(false);
    mapinner->SetActive(false);
    Uicanvas->SetActive(false);
    m_SecondaryHud->SetActive(false);
    // Armed for one success; Update clears it when it starts the success window.
    levelup = true;
    vh::Application::setOrientation(vh::ScreenOrientation::LandscapeLeft);
    // The previous scene may have been left from a window that stopped time, as when restarting
    // from the pause menu.
    Time::setTimeScale(1);
    levelId = Prefs::GetInt(keys::Level);
    vh::Log::write(std::to_string(levelId));
    if (levelId == 0) {
        LevelState::levelUncleared();
        LevelState::CurrentLevel = 1;
        LevelManager->LevelOne();  // the first level runs its own tutorial and start panel
        return;
    }
    if (levelId < 1 || levelId > 9) {
        vh::Log::write("GameManagerMaster: \"Level\" " + std::to_string(levelId) +
                       " is not a career level; no level is set up");
        return;
    }
    // A cleared flag left over from an earlier level would open the success window at the first
    // Update.
    LevelState::levelUncleared();
    LevelState::CurrentLevel = levelId + 1;
    // The panel waits 0.2 s before it stops time, so the level set-up below is done by then.
    ShowStartPopUp();
    // The range check above keeps CurrentLevel between 2 and 10. The result of find() is
    // dereferenced without a test, so each of those numbers needs a row in LevelPlan.
    const LevelPlan::Row& row = *LevelPlan::find(LevelState::CurrentLevel);
    if (row.logsIndexTwice) vh::Log::write(std::to_string(levelId));
    ((*LevelManager).*row.setUpCall)();
}

void GameManagerMaster::Update() {
    if (isfailed) {
        StartCoroutine(FailWindowWait(), "FailWindowWait");
        // Cleared in the same frame, so that one failure starts one window.
        isfailed = false;
    }
    // levelCleared() stays true through the two-second wait until the coroutine resets it, so
    // levelup is what prevents a second start.
    if (LevelState::levelCleared() && levelup) {
        StartCoroutine(SuccessWindowWait(), "SuccessWindowWait");
        levelup = false;
    }
}

// ---- Sequences ----------------------------------------------------------------------

vh::Routine GameManagerMaster::StartPanelWait() {
    // The wait counts game time, so the time scale must be above 0 when it begins. startok() ends
    // the stop made below.
    co_await vh::seconds(kStartPanelDelay);
    Uicanvas->SetActive(false);
    start->SetActive(true);
    Time::setTimeScale(0);
    ads().ShowNAtiveBannerAd();
}

vh::Routine GameManagerMaster::SuccessWindowWait() {
    // Recorded before the wait, so leaving the scene during those two seconds does not lose it.
    recordCareerQuest();
    GUIOFF();
    m_InsPanel->SetActive(false);
    co_await vh::seconds(kWindowDelay);
    success->SetActive(true);
    LevelState::levelUncleared();
    // Time stops only after the wait, because a game-time wait would not end at scale 0.
    Time::setTimeScale(0);
    ads().ShowNAtiveBannerAd();
}

vh::Routine GameManagerMaster::FailWindowWait() {
    GUIOFF();
    co_await vh::seconds(kWindowDelay);
    playOnce(FailAudio, kFailVolume);
    if (!Prefs::HasKey(keys::Skip)) Prefs::SetInt(keys::Skip, 0);
    // Every second failure offers the skip.
    const int skipOffer = Prefs::GetInt(keys::Skip);
    // A value of 0 shows the plain window and stores 1; the next failure finds the 1, offers the
    // skip and stores 0. Finishing through nextLevel() also sets it back to 0.
    if (skipOffer > 0) {
        failSkip->SetActive(true);
        Prefs::SetInt(keys::Skip, 0);
    } else if (skipOffer == 0) {
        failed->SetActive(true);
        Prefs::SetInt(keys::Skip, 1);
    }
    Time::setTimeScale(0);
    ads().ShowBannerAd();
}

// The career carries the free-mode marker along: a won level raises "Quest" to its
// index, so only the tenth level (index 9) takes it past 8, where the mode screen
// opens free mode. It never lowers the marker, which free mode may take further.
void GameManagerMaster::recordCareerQuest() const {
    // With Quest at 4, winning index 6 stores 6, while winning index 2 changes nothing.
    if (levelId >= 0 && levelId <= kLastCareerLevel && Prefs::GetInt(keys::Quest) < levelId)
        Prefs::SetInt(keys::Quest, levelId);
}

// Both outcome sequences call this ahead of their wait, so the pause button is already gone during
// the two seconds before the window.
void GameManagerMaster::GUIOFF() {
    hideButtonOff();
    LevelManager->minimap->SetActive(false);
    pausebtn->SetActive(false);
    infobtn->SetActive(false);
}

// The button belongs to the hide component on the ground player, so LevelManager must have its
// m_groundPlayer set and that object must carry the component.
void GameManagerMaster::hideButtonOff() {
    vh::GameObject& player = *LevelManager->m_groundPlayer;
    vh::Ref<hide>(player.GetComponent<hide>())
        .require("hide on m_groundPlayer")
        .hide_btn->SetActive(false);
}

// ---- Operations others call ---------------------------------------------------------

void GameManagerMaster::InstructionsUp() {
    PlayClickSound();
    m_InsPanel->SetActive(true);
    m_UpButton->SetActive(false);
}

void GameManagerMaster::InstructionsDown() {
    PlayClickSound();
    m_InsPanel->SetActive(false);
    m_UpButton->SetActive(true);
}

void GameManagerMaster::ShowSuccessPopUp() {
    hideButtonOff();
    StartCoroutine(SuccessWindowWait(), "SuccessWindowWait");
}

void GameManagerMaster::ShowStartPopUp() { StartCoroutine(StartPanelWait(), "StartPanelWait"); }

void GameManagerMaster::PlayClickSound() { playOnce(Click, kMasterClickVolume); }

// Without an AudioSource, require() stops the calling handler as well, so one that clicks first
// changes nothing.
void GameManagerMaster::playOnce(const std::string& clip, float volume) {
    vh::Ref<vh::AudioSource>(GetComponent<vh::AudioSource>())
        .require("AudioSource")
        .PlayOneShot(clip, volume);
}

// ---- Start panel and pause ----------------------------------------------------------

void GameManagerMaster::startok() {
    // Undoes what Start and StartPanelWait() switched off: the map and play screen come back, time
    // runs again, and the player's controller is enabled along with the pause button.
    PlayClickSound();
    mapimg->setEnabled(true);
    mapinner->SetActive(true);
    CFPP->setEnabled(true);
    Uicanvas->SetActive(true);
    m_SecondaryHud->SetActive(true);
    infobtn->SetActive(false);
    start->SetActive(false);
    Time::setTimeScale(1);
    pausebtn->SetActive(true);
    m_InsPanel->SetActive(true);
    vh::GameObject& player = *LevelManager->m_groundPlayer;
    vh::Ref<ThirdPersonController>(player.GetComponent<ThirdPersonController>())
        .require("ThirdPersonController on m_groundPlayer")
        .setEnabled(true);
    ads().HideNAtiveBannerAd();
}

void GameManagerMaster::pause_menu() {
    PlayClickSound();
    pause->SetActive(true);
    hidecanvas->SetActive(false);
    Uicanvas->SetActive(false);
    // CFPP is disabled together with the play screen and comes back in resume().
    CFPP->setEnabled(false);
    m_SecondaryHud->SetActive(false);
    Time::setTimeScale(0);
    ads().ShowNAtiveBannerAd();
    ads().ShowInterstitialAd2();
}

void GameManagerMaster::resume() {
    PlayClickSound();
    Time::setTimeScale(1);
    pause->SetActive(false);
    Uicanvas->SetActive(true);
    CFPP->setEnabled(true);
    m_SecondaryHud->SetActive(true);
    ads().HideNAtiveBannerAd();
}

// ---- Success window -----------------------------------------------------------------

void GameManagerMaster::nextLevel() {
    PlayClickSound();
    // Progress is written first, so it does not depend on how the advert or the scene load goes.
    MarkLevelCompleted();
    // Without an advertising controller the player still reaches the level select.
    vh::Ref<MediationManager> controller = MediationManager::Instance();
    if (controller) controller->HideNAtiveBannerAd();
    Prefs::SetString(keys::Scene, "CrazyLevelScene");
    if (!controller) {
        loadLoadingScene()();
        return;
    }
    controller->ShowInterstitialAdThen(loadLoadingScene());
}

// One function object serves all calls. It captures nothing of this component, so it can still run
// after the scene has gone, and it does nothing when there is no current engine.
const std::function<void()>& GameManagerMaster::loadLoadingScene() {
    static const std::function<void()> load = [] {
        if (vh::Engine* engine = vh::Engine::currentOrNull()) engine->scenes().LoadScene("Loading");
    };
    return load;
}

void GameManagerMaster::MarkLevelCompleted() {
    // Winning index 3 with 1000 coins ends with Level at 4, Skip at 0 and 1500 coins.
    Prefs::SetInt(keys::Level, levelId);
    const int coins = Prefs::GetInt(keys::TotalScore);
    Prefs::SetInt(keys::Skip, 0);
    Prefs::SetInt(keys::TotalScore, coins + kCoinsPerLevel);
    // updateLevel() also lifts SavedQuest, which unlocks the next button on the level select;
    // index 9 makes no such call.
    if (levelId <= kLastLevelWithNext)
        progress_.require("CLProgress").updateLevel(std::string(keys::Level), levelId);
}

void GameManagerMaster::RestartSuccess() {
    PlayClickSound();
    Prefs::SetString(keys::Scene, "MainScene");
    // updateLevel() unlocks the next level but also moves Level on to it, so the line after puts
    // Level back to replay the same one. In the opposite order the next level would start.
    progress_.require("CLProgress").updateLevel(std::string(keys::Level), levelId);
    Prefs::SetInt(keys::Level, levelId);
    gameObject().engine().scenes().LoadScene(gameObject().engine().scenes().activeSceneName());
    ads().HideNAtiveBannerAd();
    ads().ShowInterstitialAd();
}

void GameManagerMaster::Homesuccess() {
    PlayClickSound();
    // The lines below still use this component, so they rely on LoadScene not tearing the scene
    // down before the method returns.
    gameObject().engine().scenes().LoadScene("MainMenu");
    // Same order as in RestartSuccess(): unlock the next level, then set Level back to the one
    // just won.
    progress_.require("CLProgress").updateLevel(std::string(keys::Level), levelId);
    Prefs::SetInt(keys::Level, levelId);
    ads().HideNAtiveBannerAd();
}

void GameManagerMaster::aftersSuccess() { success->SetActive(false); }

// ---- Failure window, pause menu and generic buttons ---------------------------------

void GameManagerMaster::restartLevel() {
    // Level is not written here, so the restarted scene reads the same index again, and its Start
    // sets the time scale back to 1.
    PlayClickSound();
    gameObject().engine().scenes().LoadScene("MainScene");
    ads().HideNAtiveBannerAd();
    ads().ShowInterstitialAd();
}

void GameManagerMaster::Restart() { restartLevel(); }
void GameManagerMaster::PauseRestart() { restartLevel(); }
void GameManagerMaster::FailedRestart() { restartLevel(); }

void GameManagerMaster::Home() {
    PlayClickSound();
    gameObject().engine().scenes().LoadScene("MainMenu");
    ads().HideNAtiveBannerAd();
    ads().HideBannerAd();
}

void GameManagerMaster::FailHome() { Home(); }

// Does the same as Home(), with an interstitial requested between the two banner calls.
void GameManagerMaster::PauseHome() {
    PlayClickSound();
    gameObject().engine().scenes().LoadScene("MainMenu");
    ads().HideNAtiveBannerAd();
    ads().ShowInterstitialAd();
    ads().HideBannerAd();
}

void GameManagerMaster::skip() {
    PlayClickSound();
    failed->SetActive(false);
    Time::setTimeScale(0);
    ads().HideNAtiveBannerAd();
}

void GameManagerMaster::SkipYesButton() {
    ads().HideNAtiveBannerAd();
    // No callback is passed, so this method leaves the level and the coins alone; SkipLevel() is
    // what changes them.
    ads().ShowRewardedAd(nullptr);
    PlayClickSound();
}

void GameManagerMaster::SkipNoButton() {
    PlayClickSound();
    failSkip->SetActive(false);
    failed->SetActive(true);
    Time::setTimeScale(0);
    ads().HideNAtiveBannerAd();
}

void GameManagerMaster::skipno() {
    // Makes the same panel switch as SkipNoButton() but leaves the time scale as it finds it.
    PlayClickSound();
    failSkip->SetActive(false);
    failed->SetActive(true);
    ads().HideNAtiveBannerAd();
}

void GameManagerMaster::SkipLevel() {
    Prefs::SetInt(keys::Level, levelId);
    Prefs::SetInt(keys::TotalScore, 0);  // the whole balance is the price of a skip
    gameObject().engine().scenes().LoadSceneAsync("CrazyLevelScene");
}

// ---- Rate-us and cross-promotion ----------------------------------------------------

void GameManagerMaster::okdone() {
    PlayClickSound();
    Time::setTimeScale(1);
    playOnce(ohno, kOhNoVolume);
}

void GameManagerMaster::cargame() {
    PlayClickSound();
    Time::setTimeScale(1);
    rateus->SetActive(false);
}

void GameManagerMaster::Rateus() {
    PlayClickSound();
    rateuscanvas->SetActive(true);
    rateus->SetActive(false);
    Time::setTimeScale(1);
    ads().HideNAtiveBannerAd();
    ads().HideBannerAd();
}

void GameManagerMaster::Rateus1() {
    // Unlike Rateus2(), this plays no click, leaves the time scale and rateuscanvas alone, and
    // shows the native banner instead of hiding it.
    vh::Application::OpenURL(LinkSettings::standard().webStorePage);
    rateus->SetActive(false);
    ads().ShowNAtiveBannerAd();
}

void GameManagerMaster::Rateus2() {
    PlayClickSound();
    vh::Application::OpenURL(LinkSettings::standard().webStorePage);
    Time::setTimeScale(1);
    rateuscanvas->SetActive(false);
    rateus->SetActive(false);
    ads().HideNAtiveBannerAd();
}

// Closes both rating panels and lets time run, as later1() does. They differ in the advert call:
// this one shows the native banner, later1() hides the ordinary one.
void GameManagerMaster::later() {
    PlayClickSound();
    Time::setTimeScale(1);
    rateuscanvas->SetActive(false);
    rateus->SetActive(false);
    ads().ShowNAtiveBannerAd();
}

void GameManagerMaster::later1() {
    PlayClickSound();
    Time::setTimeScale(1);
    rateuscanvas->SetActive(false);
    rateus->SetActive(false);
    ads().HideBannerAd();
}

void GameManagerMaster::moonkite() { vh::Application::OpenURL(LinkSettings::standard().moonkite); }

void GameManagerMaster::sundrift() { vh::Application::OpenURL(LinkSettings::standard().sundrift); }

}  // namespace Utiltiy
