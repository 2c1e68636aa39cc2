#pragma once
// The director of the ten career levels in the level scene. It holds every
// level's start marker and set-piece group (children 0 and 1 are the level's two
// stages), prepares the level the outcome controller asks for, and moves it on
// only through its five entry points; what a set-up or an entry point does in a
// level is that level's row of the LevelPlan.
// It decides success and failure; the windows, coins and progress that follow
// belong to the outcome controller on m_GameManager.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/common/LevelDirector.h"
#include "game/levels/LevelPlan.h"

namespace vh {
class AudioSource;
class Canvas;
class Image;
class Text;
}  // namespace vh

class LevelOutcome;
class ThirdPersonInputs;

class LevelManager : public LevelDirector {
    VH_COMPONENT(LevelManager)

public:
    // Scene settings; none has a value until the scene gives it one.
    vh::Ref<vh::GameObject> tutorialPanel;  // the tutorial pages before the first level
    // Start markers of levels 1-10 (the spelling is the scene's).
    vh::Ref<vh::GameObject> m_l1playerPosition, m_l2PlayerPosition, m_l3PlayerPosition,
        m_l4PlayerPosition, m_l5PlayerPosition, m_l6PlayerPosition, m_l7playerPosition,
        m_l8playerPosition, m_l9playerPosition, m_l10playerPosition;
    // Set-piece groups of levels 1-10, inactive until their level is set up.
    vh::Ref<vh::GameObject> m_l1Specifics, m_l2Specifics, m_l3Specifics, m_l4Specifics,
        m_l5Specifics, m_l6Specifics, m_l7Specifics, m_l8Specifics, m_l9Specifics, m_l10Specifics;
    vh::Ref<vh::GameObject> m_l5Lazer, m_l6Lazer, m_l7Lazer;  // laser barriers
    vh::Ref<vh::GameObject> m_l6Fire;                         // the car fire
    vh::Ref<vh::GameObject> m_l6Explosion;                    // with its effect children
    std::vector<vh::Ref<vh::GameObject>> m_l6Police;          // each with a StatusC
    vh::Ref<vh::GameObject> m_groundPlayer;   // the player body (hide, animator, controller)
    vh::Ref<vh::GameObject> m_PlayerCamera;   // the follow camera (RotateAroundObject)
    vh::Ref<vh::GameObject> m_Joystick;       // the on-screen joystick (its Image switched)
    vh::Ref<ThirdPersonInputs> playerInputs;  // the player controller's input record
    vh::Ref<vh::GameObject> m_GameManager;    // GameManagerMaster, enemymanager, sound emitter
    vh::Ref<vh::GameObject> m_SecondaryHud;   // its Canvas is switched
    vh::Ref<vh::GameObject> ui_canvas, Instr, minimap;
    vh::Ref<vh::GameObject> m_TimerPanel;             // the level-6 countdown panel
    vh::Ref<vh::Text> m_TimeText;                     // the countdown number
    vh::Ref<vh::Text> m_StartText, m_InsText;         // start panel text, instruction text
    vh::Ref<vh::GameObject> m_HealthBar;              // shown in levels 5 and 10
    std::vector<vh::Ref<vh::GameObject>> m_FightBtn;  // one per character, by gameplay.count
    vh::Ref<vh::GameObject> playersuccess;            // the success banner
    vh::Ref<vh::GameObject> rateus;                   // the rate-us window
    vh::Ref<vh::GameObject> start, Uicanvas;          // start panel; the canvas hidden under it
    vh::Ref<vh::Image> blood;                         // full-screen overlay of the guardian's catch
    // One-shot clips, played on this object's sound emitter at volume 1.
    std::string SuccessAudio, finaldestsound, collisionsound, bottlesound, woodsound, hidesound,
        m_PickUpAudio, m_PushAudio, m_DoorOpen;

    void describe(vh::Fields& f) override;
    void Update() override;

    // Entry points.
    void Triggered() override;
    void TriggerSuccess() override;
    void TriggerFail() override;
    void DoorTriggered() override;
    void TriggeredTwo() override;

    // Set-ups, one per level; the outcome controller calls the stored level's once.
    void LevelOne();
    void LevelTwo();
    void LevelThree();
    void LevelFour();
    void LevelFive();
    void LevelSix();
    void LevelSeven();
    void LevelEight();
    void LevelNine();
    void LevelTen();
    void Tutorial();  // the last tutorial page was confirmed

    void Success();
    void failwindow();
    void hidePlayerUI() override;
    void showPlayerUI() override;
    void StopPlayer();
    void DoorOpening();
    void play_final_destsound() override;
    void play_collision_sound() override;
    void play_bottle_sound() override;
    void play_wood_sound() override;
    void play_hide_sound() override;
    void camonoff() override {
    }  // kept for the callers that still bind it; the camera is left alone
    vh::GameObject* getLevelSpecifics() const override { return CLevelSpecifics.get(); }
    const vh::Ref<vh::Image>& bloodOverlay() const override { return blood; }
    const vh::Ref<vh::GameObject>& groundPlayer() const override { return m_groundPlayer; }
    const vh::Ref<vh::GameObject>& gameManagerObject() const override { return m_GameManager; }
    const vh::Ref<vh::Text>& instructionText() const override { return m_InsText; }

    // Run-time state, read by tests and tools.
    int totalKill() const { return m_totalKill; }
    bool spawning() const { return isSpawning; }
    bool countdownRunning() const { return m_l6timer; }
    float countdownLeft() const { return time; }

private:
    vh::Routine successWait();
    vh::Routine ratesuss();
    vh::Routine TutorialWait();
    vh::Routine cameraCut(vh::Ref<vh::GameObject> group, float firstWait);
    vh::Routine l6InitExplosion();

    void levelStartFirst(bool afterTutorial);
    void setUp(int level);
    const LevelPlan::Row* currentRow() const;
    void runSteps(const LevelPlan::Row& row, LevelPlan::Steps steps);
    void runStep(const LevelPlan::Row& row, const LevelPlan::Step& step);
    void placePlayer(vh::Ref<vh::GameObject>& marker);
    void setTexts(std::string_view startText, std::string_view instructionText);
    void instructionsUp();
    void markersOff(vh::GameObject& group);
    void friendsStart(vh::GameObject& group);
    void showFightButton();
    void countedPickUp();
    void playOneShot(const std::string& clip);
    vh::Image& joystickImage();
    LevelOutcome& gameManager();

    int m_totalKill = 0;      // objective target compared with LevelObjectsController.mPeople
    bool isSpawning = false;  // the level-5 kill gate is armed
    bool m_l6timer = false;   // the level-6 countdown runs
    float time = 0;           // seconds left on the level-6 countdown
    vh::Ref<vh::GameObject> CLevelSpecifics;  // the current level's group (levels 3-10)
};
