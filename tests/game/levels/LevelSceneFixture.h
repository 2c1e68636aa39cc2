/*
 * Builds a whole level scene in memory for each test, so that a test only has to pick a level and
 * step frames. The constructor prepares the scene list, the advertising network and the clock, and
 * then build() creates the objects and finally writes them into the fields of the director and the
 * outcome controller. A level's set-up runs when startLevel() stores the "Level" preference and
 * steps a frame, so a test can still change fields, statics or preferences before that. The raw
 * pointers only observe objects that the engine owns. Results are read back through them, the
 * sound recorder, the advert call list and the log.
 */
#pragma once
// A level scene built in code: the outcome controller with its windows, the
// director with all ten levels (markers, groups with stage 0 and stage 1), the
// player, the HUD, the advertising controller on a scripted network and the
// recording audio backend. Collaborators of other subsystems are the game's own
// classes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSystem.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/clock/ClockSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/adversaries/PrincipalMotor.h"
#include "game/adversaries/chasing.h"
#include "game/adversaries/enemymanager.h"
#include "game/adversaries/hide.h"
#include "game/common/LevelObjectsController.h"
#include "game/common/LevelState.h"
#include "game/kit/ThirdPersonController.h"
#include "game/kit/ThirdPersonInputs.h"
#include "game/levels/LevelManager.h"
#include "game/monetisation/MediationManager.h"
#include "game/player/StatusC.h"
#include "game/props/RotateAroundObject.h"
#include "game/props/RotatePivot.h"
#include "game/shell/CLProgress.h"
#include "game/shell/GameManagerMaster.h"
#include "game/shell/gameplay.h"

namespace levels_testing {

// GoogleTest constructs a new LevelScene for each test, so the members start afresh. Static game
// state such as LevelObjectsController::mPeople and gameplay::count is not set here; a test that
// depends on a certain value has to assign it before starting the level.
struct LevelScene : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    // Observes the network that the AdSystem owns after the constructor has handed it over, so it
    // must not be deleted here.
    vh::ScriptedAdNetwork* net = nullptr;
    std::vector<std::string> loadedScenes;  // every scene built, in order (the level scene first)
    vh::MediationManager* ads = nullptr;

    // The game-manager object and the director.
    vh::GameObject* gameManagerObject = nullptr;
    Utiltiy::GameManagerMaster* gm = nullptr;
    vh::AudioSource* gameManagerSound = nullptr;
    enemymanager* guardianSetUp = nullptr;
    vh::GameObject* guardian = nullptr;  // with a navigation agent and its chaser
    vh::GameObject* directorObject = nullptr;
    LevelManager* lm = nullptr;

    // Player and camera.
    vh::GameObject* player = nullptr;
    vh::Animator* playerAnimator = nullptr;
    hide* hiding = nullptr;
    ThirdPersonController* movement = nullptr;
    ThirdPersonInputs* inputs = nullptr;
    vh::GameObject* hideButton = nullptr;
    vh::GameObject* showButton = nullptr;
    vh::GameObject* camera = nullptr;
    // Held as a plain component: the tests need only its enabled flag and read its "player" field
    // by name.
    vh::Component* orbit = nullptr;  // RotateAroundObject

    // HUD of the director.
    vh::GameObject *joystick = nullptr, *secondaryHud = nullptr, *uiCanvas = nullptr,
                   *instr = nullptr, *minimap = nullptr, *timerPanel = nullptr,
                   *healthBar = nullptr, *playerSuccess = nullptr, *rateUs = nullptr,
                   *startPanel = nullptr, *levelCanvas = nullptr, *tutorialPanel = nullptr;
    vh::Text *timeText = nullptr, *startText = nullptr, *insText = nullptr;
    // The position in this array is the number that gameplay::count selects, so with a count of 2
    // the set-up shows fightButtons[2].
    std::array<vh::GameObject*, 4> fightButtons{};

    // Windows of the outcome controller.
    vh::GameObject *rateUsCanvas = nullptr, *successWindow = nullptr, *failSkipWindow = nullptr,
                   *failedWindow = nullptr, *pauseMenu = nullptr, *insPanel = nullptr,
                   *upButton = nullptr, *infoButton = nullptr, *pauseButton = nullptr,
                   *hideCanvas = nullptr, *mapInner = nullptr;
    vh::Image* mapImage = nullptr;
    vh::Canvas* controlsCanvas = nullptr;

    // Levels 1-10 (index 0-9): markers and groups.
    std::array<vh::GameObject*, 10> markers{};
    std::array<vh::GameObject*, 10> groups{};
    vh::GameObject *laser5 = nullptr, *laser6 = nullptr, *laser7 = nullptr, *fire6 = nullptr,
                   *explosion6 = nullptr;
    // The level 6 blast can destroy these cars. A test that looks at them afterwards has to take
    // vh::Ref handles first, because these raw pointers do not notice the loss.
    std::vector<vh::GameObject*> police;
    vh::Camera* cutCamera3 = nullptr;
    vh::Camera* cutCamera6 = nullptr;
    std::vector<vh::Component*> friends;  // PrincipalMotor under level 3's stage 0
    vh::Component* marker1 = nullptr;     // RotatePivot under level 1's stage 1

    // The steps depend on their order: the scene source must be set before MainScene is loaded,
    // the network and its outcome must be in place before the MediationManager starts, and the
    // level objects come last.
    LevelScene() {
        // Keeps the log off the console; the recorder still receives the lines that logged()
        // searches.
        vh::Log::setEcho(false);
        engine.scenes().setBuildOrder({"Splash", "MainMenu", "InAppPurchase", "CrazyLevelScene",
                                       "Loading", "MainScene", "CutScene"});
        // Each scene here is only a function that notes its name, so a scene change asked for by
        // game code leaves an entry in loadedScenes instead of building any content. The lambda
        // copies a pointer to a string literal, which stays valid after the loop has ended.
        auto source = std::make_shared<vh::FunctionSceneSource>();
        for (const char* name : {"Splash", "MainMenu", "InAppPurchase", "CrazyLevelScene",
                                 "Loading", "MainScene", "CutScene"})
            source->add(name, [this, name](vh::Engine&) { loadedScenes.push_back(name); });
        engine.scenes().setSource(source);
        engine.scenes().loadNow(engine, "MainScene");  // the level scene is the active one
        // Drops the entry that loading MainScene has just added, so the list holds only the scenes
        // loaded from here on.
        loadedScenes.clear();

        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        auto owned = std::make_unique<vh::ScriptedAdNetwork>();
        net = owned.get();
        engine.system<vh::AdSystem>().setService(std::move(owned));
        // Pins the date and time, so code that asks the clock gets the same answer on every run.
        engine.system<vh::ClockSystem>().useFixedClock(vh::DateTime(2024, 3, 1, 12, 0, 0), false);
        // Must come before the MediationManager is added, so that the loads in its first frames
        // already find this outcome.
        net->setLoadOutcome(vh::ScriptedAdNetwork::Outcome::Ready);
        vh::GameObject& adsObject = engine.createObject("Ads");
        ads = &adsObject.AddComponent<vh::MediationManager>();
        engine.runFrames(3);  // initialised, every slot loaded
        // The level objects are created after those three frames, so their own first frame has not
        // run when a test body begins. Building them earlier would start the director before a
        // test could choose a level.
        build();
    }

    // Creates an object under the given parent, or at the root of the scene when there is none.
    // The engine owns the result, so callers may keep its address but never delete it.
    vh::GameObject& make(const std::string& name, vh::GameObject* parent = nullptr,
                         bool active = true) {
        vh::GameObject& g = engine.createObject(name, parent ? &parent->transform() : nullptr);
        g.SetActive(active);
        return g;
    }
    vh::Text& makeText(const std::string& name) { return make(name).AddComponent<vh::Text>(); }

    // Creates all objects first and wires them last, because the two wiring methods copy the
    // pointers stored by the build methods. A pointer that is still null at that moment would
    // leave its field empty.
    void build() {
        gameManagerObject = &make("GameManager");
        gameManagerSound = &gameManagerObject->AddComponent<vh::AudioSource>();
        gameManagerObject->AddComponent<CLProgress>();
        gm = &gameManagerObject->AddComponent<Utiltiy::GameManagerMaster>();
        // Sits on the object that the director gets as m_GameManager. The success sequence reaches
        // the guardian through it, and without that object the sequence ends at its first step.
        guardianSetUp = &gameManagerObject->AddComponent<enemymanager>();
        guardian = &make("Vossa");
        guardian->tag = "Enemy2";
        guardian->AddComponent<vh::NavMeshAgent>();
        guardian->AddComponent<chasing>();
        guardianSetUp->enemy = guardian;

        directorObject = &make("Director");
        directorObject->AddComponent<vh::AudioSource>();
        lm = &directorObject->AddComponent<LevelManager>();

        buildPlayer();
        buildHud();
        buildWindows();
        buildLevels();
        wireDirector();
        wireOutcomeController();
    }

    // Gives the player the components that the success and failure sequences change, each in a
    // state that makes the change visible.
    void buildPlayer() {
        player = &make("Player");
        player->tag = "Player";
        playerAnimator = &player->AddComponent<vh::Animator>();
        // A minimal controller: the Speed parameter that the tests read back, and one layer with a
        // single state.
        auto controller = std::make_shared<vh::AnimatorController>();
        controller->name = "PlayerTest";
        controller->parameters.push_back({"Speed", vh::AnimatorParameterType::Float, 0, 0, false});
        controller->layers.push_back({});
        controller->layers[0].states.push_back({});
        controller->layers[0].states[0].name = "Idle";
        playerAnimator->setController(controller);
        // Speed and the move vector below start away from zero, so a test can tell that the
        // success sequence really reset them.
        playerAnimator->SetFloat("Speed", 3);
        hiding = &player->AddComponent<hide>();
        hideButton = &make("HideButton");
        showButton = &make("ShowButton");
        hiding->hide_btn = hideButton;
        hiding->show_btn = showButton;
        movement = &player->AddComponent<ThirdPersonController>();
        movement->setEnabled(false);
        inputs = &player->AddComponent<ThirdPersonInputs>();
        // Keeps real input devices out of the tests, so that the move value below changes only
        // through code.
        inputs->readDevices = false;
        inputs->move = vh::Vec2(0.5f, 1);
        camera = &make("PlayerCamera");
        orbit = &camera->AddComponent<RotateAroundObject>();
        // Starts off, so that finding it enabled after a failure proves that the failure switched
        // it on.
        orbit->setEnabled(false);
    }

    // What the game is expected to bring up, such as the timer, health bar, fight buttons and
    // panels, starts inactive; what it is expected to take away, such as the joystick, map and
    // canvases, starts active. A check therefore sees a real change and not the starting state.
    void buildHud() {
        joystick = &make("Joystick");
        joystick->AddComponent<vh::Image>();
        secondaryHud = &make("SecondaryHud");
        secondaryHud->AddComponent<vh::Canvas>();
        uiCanvas = &make("ui_canvas");
        instr = &make("Instr");
        minimap = &make("Minimap");
        timerPanel = &make("TimerPanel", nullptr, false);
        timeText = &makeText("TimeText");
        startText = &makeText("StartText");
        insText = &makeText("InsText");
        healthBar = &make("HealthBar", nullptr, false);
        for (int i = 0; i < 4; ++i)
            fightButtons[i] = &make("Fight" + std::to_string(i), nullptr, false);
        playerSuccess = &make("PlayerSuccess", nullptr, false);
        rateUs = &make("RateUs", nullptr, false);
        startPanel = &make("StartPanel", nullptr, false);
        // A different object from "ui_canvas" above, despite the similar name: the director has a
        // separate field for each, Uicanvas and ui_canvas.
        levelCanvas = &make("Uicanvas");
        tutorialPanel = &make("TutorialPanel", nullptr, false);
    }

    // The windows start hidden and the in-game buttons shown. The start panel and the rate-us
    // panel are missing here because buildHud() makes them and both controllers share them.
    void buildWindows() {
        rateUsCanvas = &make("RateUsCanvas", nullptr, false);
        successWindow = &make("SuccessWindow", nullptr, false);
        failSkipWindow = &make("FailSkipWindow", nullptr, false);
        failedWindow = &make("FailedWindow", nullptr, false);
        pauseMenu = &make("PauseMenu", nullptr, false);
        insPanel = &make("InsPanel", nullptr, false);
        upButton = &make("UpButton");
        infoButton = &make("InfoButton");
        pauseButton = &make("PauseButton");
        hideCanvas = &make("HideCanvas");
        mapInner = &make("MapInner");
        mapImage = &make("MapImage").AddComponent<vh::Image>();
        controlsCanvas = &make("CFPP").AddComponent<vh::Canvas>();
    }

    // Gives each level a marker and a hidden group with two stages, and then adds what single
    // levels need. In the arrays a level's index is its number minus one, while stage() takes the
    // level number itself.
    void buildLevels() {
        for (int i = 0; i < 10; ++i) {
            const std::string n = std::to_string(i + 1);
            markers[i] = &make("Start" + n);
            // Each marker has its own place and turn, so a player put at the wrong one is noticed.
            // For level 3, i is 2, which gives the position (3, 0, 6) and an angle of 30 about the
            // y axis.
            markers[i]->transform().setPosition(vh::Vec3(float(i + 1), 0, 2.0f * float(i + 1)));
            markers[i]->transform().setRotation(
                vh::vmath::euler(vh::Vec3(0, 10.0f * float(i + 1), 0)));
            groups[i] = &make("Level" + n, nullptr, false);
            // The stages must be the first two children and in this order, since stage() finds
            // them by child index. Later additions such as a cut camera land behind them, at index
            // 2.
            make("Stage0", groups[i]);
            make("Stage1", groups[i]);
        }
        // Level 1: a spinning marker by the house map of stage 0, off until the push.
        stage(1, 0)->SetActive(false);
        marker1 = &make("Marker", stage(1, 0)).AddComponent<RotatePivot>();
        // Level 3: two friends waiting in stage 0 and the cut camera.
        stage(3, 0)->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            vh::GameObject& f = make("Friend" + std::to_string(i), stage(3, 0));
            // Agent and motor both start disabled, so the friends wait until something enables
            // them.
            f.AddComponent<vh::NavMeshAgent>().setEnabled(false);
            friends.push_back(&f.AddComponent<PrincipalMotor>());
            friends.back()->setEnabled(false);
        }
        cutCamera3 = &make("CutCamera", groups[2]).AddComponent<vh::Camera>();
        cutCamera3->setEnabled(false);
        // Level 5: the push button appears once two counted enemies are down.
        stage(5, 0)->SetActive(false);
        stage(5, 1)->SetActive(false);
        laser5 = &make("Laser5");
        laser6 = &make("Laser6");
        laser7 = &make("Laser7");
        // Level 6: car fire, explosion with effects, exit behind stage 1, police.
        stage(6, 1)->SetActive(true);
        fire6 = &make("Fire6", nullptr, false);
        explosion6 = &make("Explosion6", nullptr, false);
        // The effects are switched off themselves and not just hidden by their parent, so the
        // level has to activate each child as well as the explosion.
        make("Blast", explosion6, false);
        make("Smoke", explosion6, false);
        cutCamera6 = &make("CutCamera", groups[5]).AddComponent<vh::Camera>();
        cutCamera6->setEnabled(false);
        for (int i = 0; i < 2; ++i) {
            // The cars stand at the root of the scene, outside level 6's group. StatusC carries
            // the health that the blast lowers.
            police.push_back(&make("Police" + std::to_string(i)));
            police.back()->AddComponent<StatusC>();
        }
    }

    // Stage `index` of level `level` (1-10).
    vh::GameObject* stage(int level, int index) const {
        // The level counts from 1 and the stage from 0, so stage(6, 1) is the second child of
        // groups[5]. Nothing checks the range, and it works only after buildLevels() has filled
        // the groups.
        return &groups[level - 1]->transform().GetChild(index)->gameObject();
    }

    // Fills the director's references with the objects built before. Tests for broken set-ups
    // start from this complete wiring and then clear, replace or shorten a single field.
    void wireDirector() {
        LevelManager& d = *lm;
        d.tutorialPanel = tutorialPanel;
        // Both tables list the addresses of the fields in level order, so that one loop can fill
        // them. With i = 4, markers[4] goes to m_l5PlayerPosition and groups[4] to m_l5Specifics;
        // swapping two entries would send a level to the wrong marker or group.
        vh::Ref<vh::GameObject>* starts[] = {&d.m_l1playerPosition, &d.m_l2PlayerPosition,
                                             &d.m_l3PlayerPosition, &d.m_l4PlayerPosition,
                                             &d.m_l5PlayerPosition, &d.m_l6PlayerPosition,
                                             &d.m_l7playerPosition, &d.m_l8playerPosition,
                                             &d.m_l9playerPosition, &d.m_l10playerPosition};
        vh::Ref<vh::GameObject>* sets[] = {&d.m_l1Specifics, &d.m_l2Specifics, &d.m_l3Specifics,
                                           &d.m_l4Specifics, &d.m_l5Specifics, &d.m_l6Specifics,
                                           &d.m_l7Specifics, &d.m_l8Specifics, &d.m_l9Specifics,
                                           &d.m_l10Specifics};
        for (int i = 0; i < 10; ++i) {
            *starts[i] = markers[i];
            *sets[i] = groups[i];
        }
        d.m_l5Lazer = laser5;
        d.m_l6Lazer = laser6;
        d.m_l7Lazer = laser7;
        d.m_l6Fire = fire6;
        d.m_l6Explosion = explosion6;
        // Keeps the order of the police vector, so an index in the director's list means the same
        // car here until a test inserts something.
        for (vh::GameObject* p : police) d.m_l6Police.emplace_back(p);
        d.m_groundPlayer = player;
        d.m_PlayerCamera = camera;
        d.m_Joystick = joystick;
        d.playerInputs = inputs;
        d.m_GameManager = gameManagerObject;
        d.m_SecondaryHud = secondaryHud;
        d.ui_canvas = uiCanvas;
        d.Instr = instr;
        d.minimap = minimap;
        d.m_TimerPanel = timerPanel;
        d.m_TimeText = timeText;
        d.m_StartText = startText;
        d.m_InsText = insText;
        d.m_HealthBar = healthBar;
        for (vh::GameObject* b : fightButtons) d.m_FightBtn.emplace_back(b);
        d.playersuccess = playerSuccess;
        d.rateus = rateUs;
        d.start = startPanel;
        d.Uicanvas = levelCanvas;
        d.blood = &make("Blood").AddComponent<vh::Image>();
        // These names are what the sound recorder reports, so tests look a clip up by exactly this
        // text, as in sounds().count("success").
        d.SuccessAudio = "success";
        d.finaldestsound = "finaldest";
        d.collisionsound = "collision";
        d.bottlesound = "bottle";
        d.woodsound = "wood";
        d.hidesound = "hidesound";
        d.m_PickUpAudio = "pickup";
        d.m_PushAudio = "push";
        d.m_DoorOpen = "door";
    }

    // The start panel, rate-us panel, secondary HUD and level canvas are the same objects that the
    // director received, so a change made by one controller is seen by the other.
    void wireOutcomeController() {
        Utiltiy::GameManagerMaster& g = *gm;
        g.rateuscanvas = rateUsCanvas;
        g.success = successWindow;
        g.failSkip = failSkipWindow;
        g.failed = failedWindow;
        g.pause = pauseMenu;
        g.start = startPanel;
        g.rateus = rateUs;
        g.ohno = "ohno";
        g.Click = "click";
        g.FailAudio = "fail";
        g.LevelManager = lm;
        g.m_InsPanel = insPanel;
        g.m_UpButton = upButton;
        g.infobtn = infoButton;
        g.pausebtn = pauseButton;
        g.m_SecondaryHud = secondaryHud;
        g.hidecanvas = hideCanvas;
        g.Uicanvas = levelCanvas;
        g.mapinner = mapInner;
        g.mapimg = mapImage;
        g.CFPP = controlsCanvas;
    }

    // Starts the scene with "Level" = index (the first frame runs the first runs).
    void startLevel(int index) {
        // Stored before the frame, because the director picks its level during that first run. The
        // value counts from 0: index 4 starts level 5.
        vh::Prefs::SetInt("Level", index);
        frame();
    }
    // Starts a level 2-10 and confirms its start panel.
    void startAndConfirm(int index) {
        startLevel(index);
        // Leaves the outcome controller a quarter of a second to open the start panel that
        // startok() then answers. Level 1 is excluded because its start also depends on the
        // "Tutorial" preference.
        seconds(0.25);
        gm->startok();
    }
    void frame() { engine.frame(1 / 60.f); }
    void frames(int n) { engine.runFrames(n); }
    void seconds(double s) { engine.runSeconds(s); }

    vh::RecordingAudioBackend& sounds() { return *engine.system<vh::AudioSystem>().recording(); }
    // Counts the calls that begin with the prefix. Searching backwards from position 0 can match
    // only at the very start, so "load" would count "load banner" but not "unload banner".
    int adCalls(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : net->calls())
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    bool nativeBannerShown() const { return net->bannerShown(ads->nativeBannerView); }
    bool topBannerShown() const { return net->bannerShown(ads->bannerView); }
    // The full-screen advert on screen is the given slot's.
    bool showing(vh::AdId slot) const { return net->openAd() && slot && *net->openAd() == slot; }
    // Searches for a part of any line recorded since the scene was constructed, so a match says
    // that something was logged but not when.
    bool logged(const std::string& part) const {
        for (const std::string& l : log.lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace levels_testing
