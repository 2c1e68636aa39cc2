#pragma once
// The character showroom: four characters in a row, a camera gliding to the one
// on display, Next and Back to step through them, and Buy or Play for it. The
// character on display when the player leaves is the selection index `count`,
// which the level scenes of the whole run read.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/RunState.h"

namespace vh {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace vh

class gameplay : public vh::Component {
    VH_COMPONENT(gameplay)

public:
    static inline int& count = runState.count;  // 0-3: the character on display, kept for the run

    vh::Ref<vh::GameObject> light;  // turns with the camera
    std::vector<vh::Ref<vh::GameObject>>
        bikes;                           // one model per character; only the shown one active
    vh::Ref<vh::GameObject> LockedBike;  // lock overlay over a character that cannot be played
    vh::Ref<vh::GameObject> cam;         // the showroom camera
    vh::Ref<vh::GameObject> pos1, pos2, pos3, pos4;  // camera viewpoints of characters 0-3
    vh::Ref<vh::GameObject> prices;                  // the price tag
    vh::Ref<vh::Text> score;                         // coin balance
    vh::Ref<vh::Text> carprice;
    vh::Ref<vh::Canvas> buycar;           // purchase confirmation
    vh::Ref<vh::Canvas> maincanvas;       // the showroom controls
    vh::Ref<vh::Canvas> popup;            // a notice panel
    vh::Ref<vh::Canvas> notEnoughscr;     // not enough coins
    vh::Ref<vh::Button> buy, play;        // exactly one shows for the character on display
    vh::Ref<vh::Image> HealthBar;         // fill shows the character's rating
    vh::Ref<vh::GameObject> UnlockPanel;  // the level-lock notice
    vh::Ref<vh::Text> Unlocktext;
    vh::Ref<vh::Button> next, back;
    std::string sound_touch;  // click clip
    float speed = 2;          // camera glide speed (units/s)

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    void nextteam();
    void backteam();
    void bikeselect();
    void BUYCAR();
    void DNTBUYCAR();
    void OK();
    void popupok();
    void buyflycar();
    void ifVideoWatched();
    void ifVideoNotWatched();
    void watchVideo();
    void ShowAd(const std::string& zone);
    void playlevel();
    void MainMenu();

private:
    struct Character;
    static const Character& character(int index);

    void click();
    void showPlay();
    void showBuy();
    void show(const vh::Ref<vh::Button>& button, bool visible);
    int& ownedState(int index);
    static std::string_view keyOf(int index);  // "car1"-"car3" for characters 1-3
    void levelLockCheck(int index);
    void grantByVideo(int ownedValue);
    void swapModels();
    vh::GameObject& viewpoint(int index) const;
    vh::GameObject& bikeAt(int index) const;

    float startTime = 0;
    float journeyLength = 0;
    int scorecount = 0;  // the balance as last read
    int levelId = 0;     // "Level" as read when the screen starts
    int p = 0;           // the character on display
    int q = 0;           // the one just left
    int purchasedcar1 = 0, purchasedcar2 = 0, purchasedcar3 = 0;  // 1 owned, 0 not
};
