/*
 * Builds the level select from saved progress and turns a button press into a scene change. Start
 * reads the stored level, highlights its button and paints the others by SavedQuest; the buttons
 * are children of container, so their order is the level order. The methods registered by name are
 * there for the scene to call, and setLevel stores the choice before it asks for the Loading
 * scene.
 */
#include "game/shell/CLManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "game/common/ProgressKeys.h"
#include "game/monetisation/LinkSettings.h"
#include "game/monetisation/MediationManager.h"

using vh::Prefs;

VH_REGISTER_COMPONENT(CLManager) {
    c.method("setLevel", &CLManager::setLevel);
    c.method("Play_ButtonClickSound", &CLManager::Play_ButtonClickSound);
    c.method("onboard", &CLManager::onboard);
    c.method("MainMenu", &CLManager::MainMenu);
    c.method("sundrift", &CLManager::sundrift);
}

namespace {

constexpr float kSelectClickVolume = 0.7f;
constexpr int kLastLevelIndex = 9;

// A button the scene promised but did not build stops the operation like any
// other missing reference.
vh::GameObject& buttonAt(vh::GameObject& buttons, int index) {
    // A null child is turned into an exception here, so callers can use the returned reference
    // directly.
    vh::Transform* child = buttons.transform().GetChild(index);
    if (!child) throw vh::MissingReference("container child " + std::to_string(index));
    return child->gameObject();
}

}  // namespace

void CLManager::describe(vh::Fields& f) {
    f.field("level", level);
    f.field("levelIcons", levelIcons);
    f.field("container", container);
    f.field("lockImage", lockImage);
    f.field("totalLevels", totalLevels);
    f.field("OnBoard", OnBoard);
    f.field("sound_touch", sound_touch);
}

void CLManager::Start() {
    vh::MediationManager::Instance()->HideNAtiveBannerAd();
    level = Prefs::GetInt(keys::Level);
    // The key's presence is tested, not its value. Until onboard() stores it, the hint shows and
    // the first button is hidden.
    if (!Prefs::HasKey(keys::OnBoardCr)) {
        OnBoard->SetActive(true);
        buttonAt(*container, 0).SetActive(false);
    }
    highlightLevelToPlay(*container);
    paintButtons(*container);
    vh::MediationManager::Instance()->ShowBannerAd();
}

void CLManager::highlightLevelToPlay(vh::GameObject& buttons) {
    // With totalLevels 10, a container of 11 children gets no highlight, whatever the level.
    if (buttons.transform().childCount() > totalLevels || level > kLastLevelIndex) return;
    vh::Transform* child = buttons.transform().GetChild(level);
    if (!child) {
        // A negative or missing index: nothing to highlight, the rest of the screen still builds.
        vh::Log::write("CLManager: no level button for \"Level\" " + std::to_string(level));
        return;
    }
    // Enabling the Animator is the highlight; a button without one stays as it is.
    if (auto* animator = child->gameObject().GetComponent<vh::Animator>())
        animator->setEnabled(true);
}

void CLManager::paintButtons(vh::GameObject& buttons) {
    // The last child is left as the scene made it.
    const int painted = buttons.transform().childCount() - 1;
    for (int i = 0; i < painted; ++i) {
        const int savedQuest = Prefs::GetInt(keys::SavedQuest);
        vh::Image& image =
            vh::Ref<vh::Image>(buttonAt(buttons, i).GetComponent<vh::Image>())
                .require(("container child " + std::to_string(i) + " Image").c_str());
        // With SavedQuest 3, buttons 0 to 3 take their icons and those from 4 on the lock. An
        // unlocked button beyond the end of levelIcons keeps the picture the scene gave it.
        if (savedQuest >= i && i < static_cast<int>(levelIcons.size()))
            image.sprite = levelIcons[static_cast<std::size_t>(i)];
        if (savedQuest < i) image.sprite = lockImage;
    }
}

void CLManager::setLevel(int selectedLevel) {
    // Same rule as the padlocks: with SavedQuest 3, index 3 is accepted and index 4 is ignored
    // without a message.
    if (Prefs::GetInt(keys::SavedQuest) < selectedLevel || selectedLevel >= totalLevels) return;
    if (selectedLevel < 0) {
        // Only a mis-bound button can ask for this; storing it would start no level.
        vh::Log::write("CLManager: level index " + std::to_string(selectedLevel) +
                       " is not a career level; nothing chosen");
        return;
    }
    // Both values are stored before the paths part, so they are in place with or without an
    // advert.
    Prefs::SetInt(keys::Level, selectedLevel);
    Prefs::SetString(keys::Scene, "MainScene");
    vh::Ref<vh::MediationManager> ads = vh::MediationManager::Instance();
    // The first level, or a missing mediation manager, goes straight to loading.
    if (selectedLevel <= 0 || !ads) {
        loadLoadingScene()();
        return;
    }
    ads->ShowInterstitialAdThen(loadLoadingScene());
}

const std::function<void()>& CLManager::loadLoadingScene() {
    static const std::function<void()> load = [] {
        // The engine is looked up when the function runs, not when it is made; without one nothing
        // happens.
        if (vh::Engine* engine = vh::Engine::currentOrNull()) engine->scenes().LoadScene("Loading");
    };
    return load;
}

void CLManager::Play_ButtonClickSound() {
    vh::Ref<vh::AudioSource>(GetComponent<vh::AudioSource>())
        .require("AudioSource")
        .PlayOneShot(sound_touch, kSelectClickVolume);
}

void CLManager::onboard() { Prefs::SetInt(keys::OnBoardCr, 1); }

// The scene is chosen by index, not by name, so the target depends on the order of the scene list.
void CLManager::MainMenu() { gameObject().engine().scenes().LoadSceneAsync(1); }

void CLManager::sundrift() { vh::Application::OpenURL(LinkSettings::standard().sundrift); }
