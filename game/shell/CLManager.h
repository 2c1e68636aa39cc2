#pragma once
// The career level select: one button per level, pictured when unlocked and
// padlocked beyond "SavedQuest"; choosing a level stores it and leaves for the
// loading scene, through an interstitial for every level but the first.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CLManager : public vh::Component {
    VH_COMPONENT(CLManager)

public:
    int level = 0;                        // "Level" as read when the screen starts
    std::vector<std::string> levelIcons;  // unlocked picture of each level button (sprites)
    vh::Ref<vh::GameObject> container;    // child i is the button of level index i
    std::string lockImage;                // picture of a locked button (sprite)
    int totalLevels = 10;                 // career levels
    vh::Ref<vh::GameObject> OnBoard;      // the one-time hint
    std::string sound_touch;              // click clip

    void describe(vh::Fields& f) override;
    void Start() override;

    void setLevel(int selectedLevel);
    void Play_ButtonClickSound();
    void onboard();
    void MainMenu();
    void sundrift();

    // The continuation handed to the interstitial: loads "Loading". One object for
    // every choice, made on first use; it holds nothing of the screen, so it stays
    // safe to run whatever happened to the screen while the advert was open.
    static const std::function<void()>& loadLoadingScene();

private:
    void highlightLevelToPlay(vh::GameObject& buttons);
    void paintButtons(vh::GameObject& buttons);
};
