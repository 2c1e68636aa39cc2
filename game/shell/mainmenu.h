#pragma once
// The main menu: coin balance, buttons that appear a moment after arrival, the
// exit confirmation, the look toggle, the one-time hint and the full reset.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/RunState.h"

namespace vh {
class AudioSource;
class Text;
}  // namespace vh

class mainmenu : public vh::Component {
    VH_COMPONENT(mainmenu)

public:
    static constexpr float kResetShowDelay = 1;    // s until Reset and Exit appear
    static constexpr float kPlayShowDelay = 2;     // s until Play appears
    static constexpr float kPlayLoadDelay = 0.5f;  // s from the Play press to the level select
    static constexpr float kClickVolume = 0.7f;

    vh::Ref<vh::GameObject> exitscreen;  // exit confirmation panel
    std::string sound_touch;             // button click clip
    std::string sound_coins;             // coin clip for coin buttons
    vh::Ref<vh::GameObject> Playbutton;
    vh::Ref<vh::GameObject> Resetbutton;
    vh::Ref<vh::GameObject> Exitbutton;
    vh::Ref<vh::GameObject> Mode;     // look toggle half with the "t1" bool
    vh::Ref<vh::GameObject> Mode2;    // look toggle half with the "t2" bool
    vh::Ref<vh::GameObject> DLight;   // directional light of the alternate look
    vh::Ref<vh::Text> score;          // coin balance
    vh::Ref<vh::GameObject> onBoard;  // one-time hint
    // The current look, shared by every menu for the whole run: 0 standard, 1 alternate.
    static inline int& modecheck = runState.modecheck;
    bool exitpanel = false;  // the exit panel was open when the rate-us panel opened

    void describe(vh::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayShow();
    void ResetShow();
    void Play_ButtonClickSound();
    void Play_ButtonCoins();
    void PlayLevel();
    void DelayLoadScene();
    void Reset();
    void Exitscreen();
    void noexit();
    void Exit();
    void Rateus();
    void norateus();
    void more();
    void TimeRewardPanelOff();
    void TimeRewardPanelOn();
    void Modefunction();
    void onboard();
    void moonkite();
    void sundrift();

private:
    void showStandardLook();
    void showAlternateLook();
    void setTimeRewardPanel(bool active);

    vh::Ref<vh::AudioSource> audioSource_;  // the menu's own sound emitter
};
