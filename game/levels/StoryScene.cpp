/*
 * Plays a range of story shots one after another, then loads the next scene. Start hides the
 * actors and turns the stored level into a first and last shot; startScene sets up the current
 * shot and launches two coroutines, one typing the caption and one timing the shot. When the time
 * is up, waitForNext advances scene, the index these methods share, and either calls startScene
 * again or leaves through skipStory. Meanwhile Update moves the camera while allow is set.
 */
#include "game/levels/StoryScene.h"

#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"
#include "game/levels/EntryFields.h"

VH_REGISTER_COMPONENT(StoryScene) {
    c.method("startScene", &StoryScene::startScene);
    c.method("skipStory", &StoryScene::skipStory);
}

namespace {
// The story lines of shots 0-7 (the writers' spelling and spacing).
constexpr std::array<std::string_view, 8> kLines = {
    "Cops has found and arrested a monster ininity Hero ",
    " police  transfring  infinity Hero to most secured  jail",
    "Cops has moves infinity to isolation cell ",
    "infinity using his super powers infinity trying to break",
    "Project SuperCop is met with applause and now ready to be released.",
    "Its time to restore the Peace...",
    "Out of curiousity, he opened the secret package.",
    "He got excited on seeing his Dream Gadget he ever wanted. Its time to be a vigilante.",
};
constexpr double kLeaveDelay = 0.2;  // s after the last shot
}  // namespace

void StoryScene::describe(vh::Fields& f) {
    f.field("Camera", Camera);
    f.field("panel", panel);
    EntryFields<Scenes> shots(SceneNum);
    shots.strings(f, "SceneNum.scene", &Scenes::scene);
    shots.refs(f, "SceneNum.Actors", &Scenes::Actors);
    shots.refs(f, "SceneNum.camPosition", &Scenes::camPosition);
    shots.refs(f, "SceneNum.lookPoint", &Scenes::lookPoint);
    shots.floats(f, "SceneNum.time", &Scenes::time);
    f.field("allow", allow);
    // Run-time: the shot range, chosen by "Level" when the story starts.
    f.field("scene", scene);
    f.field("lastingScene", lastingScene);
}

void StoryScene::Start() {
    // Every shot's actors are hidden first, because startScene only switches on those of its own
    // shot.
    for (Scenes& s : SceneNum) s.Actors->SetActive(false);
    const int level = vh::Prefs::GetInt(keys::Level);
    vh::Log::write(std::to_string(level));
    // The range check guards the two table lookups; for any other level the shot range keeps the
    // values the fields already had.
    if (level >= 0 && level <= 10) {
        scene = kFirstShot[level];
        lastingScene = kLastShot[level];
    }
    startScene();
}

// Turns a bad index into a named error instead of reading past the list, for example when a
// level's range asks for more shots than the scene supplies.
StoryScene::Scenes& StoryScene::shot(int index) {
    if (index < 0 || index >= static_cast<int>(SceneNum.size()))
        throw vh::MissingReference("SceneNum[" + std::to_string(index) + "]");
    return SceneNum[static_cast<std::size_t>(index)];
}

vh::Text& StoryScene::panelText() {
    vh::Text* text = panel->gameObject().GetComponentInChildren<vh::Text>(true);
    if (!text) throw vh::MissingReference("Text under panel");
    return *text;
}

void StoryScene::startScene() {
    Scenes& s = shot(scene);
    s.Actors->SetActive(true);
    Camera->transform().setPosition(s.camPosition->transform().position());
    // The look point is optional here: without one the camera takes the shot's position and keeps
    // its previous rotation.
    if (vh::GameObject* look = s.lookPoint.get()) {
        vh::Log::write(look->name);
        Camera->transform().LookAt(look->transform().position());
    }
    vh::Log::write("first ");
    StartCoroutine(nextText(), "nextText");
    StartCoroutine(waitForNext(s.time), "waitForNext");
}

// Shots from index 8 on have no line and return before the panel is touched, so an earlier caption
// stays up. Otherwise the old text is cleared, since nextText appends to it.
std::string StoryScene::missionStatement() {
    if (scene < 0 || scene >= static_cast<int>(kLines.size())) return {};
    panelText().text.clear();
    return std::string(kLines[static_cast<std::size_t>(scene)]);
}

vh::Routine StoryScene::nextText() {
    const std::string line = missionStatement();
    // A shot with no line over a panel with nothing on it shows no empty caption box.
    panel->setEnabled(!line.empty() || !panelText().text.empty());
    // The wait comes before the character, so the first letter appears one step after the shot
    // starts and a line of 40 characters takes 40 steps.
    for (char c : line) {
        co_await vh::seconds(kTypingStep);
        panelText().text += c;
    }
}

vh::Routine StoryScene::waitForNext(float duration) {
    vh::Log::write("aa gya andr ");
    // Camera movement is allowed only during the timed wait, so Update leaves the camera alone
    // while the index moves on and during the leave delay.
    allow = true;
    co_await vh::seconds(duration);
    allow = false;
    vh::Log::write("aa gya andr222 ");
    // The actors must be hidden before the index is advanced, or the next shot's actors would be
    // switched off instead.
    shot(scene).Actors->SetActive(false);
    ++scene;
    vh::Log::write("aa gya andr222 ");
    // The last shot is inclusive: with a range of 2 to 4, ending shot 4 makes scene 5 and the
    // story leaves.
    if (scene > lastingScene) {
        co_await vh::seconds(kLeaveDelay);
        vh::Log::write("skip seconf");
        skipStory();
    } else {
        startScene();
        vh::Log::write("first scbeb next");
    }
}

// The upper bound is a shot index, not a level number; shot 6 and those past 11 keep a still
// camera.
bool StoryScene::drifts(int shotIndex) {
    return shotIndex >= 0 && shotIndex <= 11 && shotIndex != 6;
}

void StoryScene::Update() {
    if (!allow) return;
    if (scene >= 0 && scene <= 2) vh::Log::write("scene " + std::to_string(scene));
    if (scene == 3) vh::Log::write("33");
    if (!drifts(scene)) return;
    vh::Transform& cam = Camera->transform();
    // A drifting shot must have a look point, although startScene accepts a shot without one; a
    // missing one throws here.
    const vh::Vec3 target = shot(scene).lookPoint.require("lookPoint").transform().position();
    cam.setPosition(vh::vmath::moveTowards(cam.position(), target, kDriftStep));
}

// Reached both from the last shot and as a registered method, so the story can end at any moment.
// The scene name is stored before the load is requested.
void StoryScene::skipStory() {
    vh::Prefs::SetString(keys::Scene, "MainScene");
    gameObject().engine().scenes().LoadScene("Loading");
}
