#pragma once
// The level scene's outcome and menu controller. When the scene starts it reads
// the stored level, has the director set it up and shows the start panel; during
// play it owns the pause menu and the instruction panel; when the director reports
// a win or a loss it opens the success or failure window, and the windows' buttons
// pay coins, record progress and leave through the advertising controller. It is
// the only place where a career level's result reaches the preferences store.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/common/LevelOutcome.h"

namespace vh {
class Canvas;
class Image;
}  // namespace vh

class CLProgress;
class LevelManager;

namespace Utiltiy {

class GameManagerMaster : public LevelOutcome {
    VH_COMPONENT(GameManagerMaster)

public:
    vh::Ref<vh::GameObject> rateuscanvas;  // the rate-us canvas
    vh::Ref<vh::GameObject> success;       // the success window
    vh::Ref<vh::GameObject> failSkip;      // the failure window that offers to skip the level
    vh::Ref<vh::GameObject> failed;        // the plain failure window
    vh::Ref<vh::GameObject> pause;         // the pause menu
    vh::Ref<vh::GameObject> start;         // the start panel (briefing with an OK button)
    vh::Ref<vh::GameObject> rateus;        // the rate-us prompt
    std::string ohno;                      // clip of okdone
    std::string Click;                     // button click clip
    std::string FailAudio;                 // clip played as the failure window opens
    bool levelup = false;                  // the success window may still open in this scene
    vh::Ref<::LevelManager> LevelManager;  // the level director
    vh::Ref<vh::GameObject> m_InsPanel;    // the instructions panel
    vh::Ref<vh::GameObject> m_UpButton;    // brings the instructions panel back
    vh::Ref<vh::GameObject> infobtn, pausebtn;
    vh::Ref<vh::GameObject> m_SecondaryHud;
    vh::Ref<vh::GameObject> hidecanvas;  // hidden while paused
    bool isfailed = false;               // the director asks for the failure window
    vh::Ref<vh::GameObject> Uicanvas;    // the main play canvas
    vh::Ref<vh::GameObject> mapinner;    // the map's inner picture
    vh::Ref<vh::Image> mapimg;           // the map frame
    vh::Ref<vh::Canvas> CFPP;            // the on-screen controls canvas

    void describe(vh::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void InstructionsUp() override;
    void askForFailureWindow() override { isfailed = true; }
    void InstructionsDown();
    void ShowSuccessPopUp();
    void ShowStartPopUp();
    void PlayClickSound();

    // Buttons.
    void startok();
    void pause_menu();
    void resume();
    void nextLevel();
    void RestartSuccess();
    void Homesuccess();
    void aftersSuccess();
    void Restart();
    void PauseRestart();
    void FailedRestart();
    void Home();
    void FailHome();
    void PauseHome();
    void skip();
    void SkipYesButton();
    void SkipNoButton();
    void skipno();
    void SkipLevel();
    void okdone();
    void cargame();
    void Rateus();
    void Rateus1();
    void Rateus2();
    void later();
    void later1();
    void moonkite();
    void sundrift();

    int playedLevel() const { return levelId; }

    // The continuation of Next's interstitial: loads "Loading". One object for every
    // press, made on first use; it holds nothing of the scene it leaves.
    static const std::function<void()>& loadLoadingScene();

private:
    vh::Routine StartPanelWait();
    vh::Routine SuccessWindowWait();
    vh::Routine FailWindowWait();
    void GUIOFF();
    void MarkLevelCompleted();
    void recordCareerQuest() const;
    void hideButtonOff();
    void restartLevel();
    void playOnce(const std::string& clip, float volume);

    int levelId = 0;                // the level index read from "Level" at scene start
    vh::Ref<CLProgress> progress_;  // on this object
};

}  // namespace Utiltiy
