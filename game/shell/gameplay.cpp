/*
 * Runs the showroom, where the player steps through four characters and buys or plays them. p is
 * the character on show, q the one just left, and the static count moves in step with p to carry
 * the choice into the level scene. Start copies the level, balance and ownership from the
 * preferences into members; stepping reads those copies, and a purchase updates both. Each step
 * sets price, lock and buttons before swapping models, while Update moves the camera to p's
 * viewpoint. Dialogs switch the main canvas off, and their closing buttons switch it back on.
 */
#include "game/shell/gameplay.h"

#include <array>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"
#include "game/monetisation/MediationManager.h"

using vh::Prefs;

VH_REGISTER_COMPONENT(gameplay) {
    c.method("nextteam", &gameplay::nextteam);
    c.method("backteam", &gameplay::backteam);
    c.method("bikeselect", &gameplay::bikeselect);
    c.method("BUYCAR", &gameplay::BUYCAR);
    c.method("DNTBUYCAR", &gameplay::DNTBUYCAR);
    c.method("OK", &gameplay::OK);
    c.method("popupok", &gameplay::popupok);
    c.method("buyflycar", &gameplay::buyflycar);
    c.method("ifVideoWatched", &gameplay::ifVideoWatched);
    c.method("ifVideoNotWatched", &gameplay::ifVideoNotWatched);
    c.method("watchVideo", &gameplay::watchVideo);
    c.method("ShowAd", &gameplay::ShowAd);
    c.method("playlevel", &gameplay::playlevel);
    c.method("MainMenu", &gameplay::MainMenu);
}

struct gameplay::Character {
    const char* priceText;
    int price;        // coins
    float barFill;    // the rating bar
    int unlockLevel;  // "Level" from which it plays without payment; -1 never
    const char* lockNotice;
};

namespace {
constexpr float kGameplayClickVolume = 0.7f;
constexpr float kFreeBarFill = 0.5f;
constexpr const char* kFree = "FREE";
constexpr int kLastCharacter = 3;
}  // namespace

// The table is built once, so the returned reference stays valid. A negative index becomes a huge
// unsigned value in the cast, and at() throws for it just as it does for 4.
const gameplay::Character& gameplay::character(int index) {
    static const std::array<Character, 4> table = {{
        {kFree, 0, kFreeBarFill, 0, ""},
        {"1,200", 1200, 0.7f, 4, "Auto Unlocked after 4th Level"},
        {"2,000", 2000, 1.0f, 7, "Auto Unlocked after 7th Level"},
        {"3,000", 3000, 1.0f, -1, ""},
    }};
    return table.at(static_cast<std::size_t>(index));
}

void gameplay::describe(vh::Fields& f) {
    f.field("light", light);
    f.field("bikes", bikes);
    f.field("LockedBike", LockedBike);
    f.field("cam", cam);
    f.field("pos1", pos1);
    f.field("pos2", pos2);
    f.field("pos3", pos3);
    f.field("pos4", pos4);
    f.field("prices", prices);
    f.field("score", score);
    f.field("carprice", carprice);
    f.field("buycar", buycar);
    f.field("maincanvas", maincanvas);
    f.field("popup", popup);
    f.field("notEnoughscr", notEnoughscr);
    f.field("buy", buy);
    f.field("play", play);
    f.field("HealthBar", HealthBar);
    f.field("UnlockPanel", UnlockPanel);
    f.field("Unlocktext", Unlocktext);
    f.field("next", next);
    f.field("back", back);
    f.field("sound_touch", sound_touch);
    f.field("speed", speed);
    // Run-time: the camera glide and what the screen read from the store.
    f.field("startTime", startTime);
    f.field("journeyLength", journeyLength);
    f.field("scorecount", scorecount);
    f.field("levelId", levelId);
    f.field("p", p);
    f.field("q", q);
    f.field("purchasedcar1", purchasedcar1);
    f.field("purchasedcar2", purchasedcar2);
    f.field("purchasedcar3", purchasedcar3);
    f.shown("count", count);  // shared: the character kept for the whole run
}

void gameplay::Start() {
    vh::MediationManager::Instance()->ShowBannerAd();
    levelId = Prefs::GetInt(keys::Level);
    // The glide's length is measured once, from the camera's place in the scene to pos2. Update
    // divides by it, which is why a length of zero is handled separately there.
    journeyLength = vh::vmath::distance(cam->transform().position(), pos2->transform().position());
    startTime = vh::Time::time();
    vh::Time::setTimeScale(1);
    // count is static and keeps its value between scenes, so it is put back to the free character
    // each time the showroom opens.
    count = 0;
    vh::Ref<vh::AudioSource>(GetComponent<vh::AudioSource>()).require("AudioSource").volume = 1;
    buycar->setEnabled(false);
    popup->setEnabled(false);
    notEnoughscr->setEnabled(false);
    scorecount = Prefs::GetInt(keys::TotalScore);
    purchasedcar1 = Prefs::GetInt(keys::Car1);
    purchasedcar2 = Prefs::GetInt(keys::Car2);
    purchasedcar3 = Prefs::GetInt(keys::Car3);
    show(back, false);
    score->setText(std::to_string(scorecount));
    // Every model is hidden first, so exactly one is on show whichever ones the scene left active.
    for (const auto& bike : bikes) bike->SetActive(false);
    bikeAt(0).SetActive(true);
    carprice->setText(kFree);
    show(buy, false);
    prices->SetActive(true);
}

void gameplay::Update() {
    if (vh::Input::GetKey(vh::kBackKey)) MainMenu();
    const vh::Transform& view = viewpoint(p).transform();
    // A camera already on its first viewpoint has no journey: it simply follows.
    const float t = journeyLength > 0
                        ? vh::vmath::clamp01((vh::Time::time() - startTime) * speed / journeyLength)
                        : 1.0f;
    // t is applied to where the camera stands now, not to where it set out, so the approach is
    // faster than a straight glide. With a length of 10 and a speed of 5, t reaches 1 after 2
    // seconds; from then on a change of p places the camera on the new viewpoint in a single
    // frame.
    vh::Transform& camera = cam->transform();
    camera.setPosition(vh::vmath::lerp(camera.position(), view.position(), t));
    camera.setRotation(vh::vmath::slerp(camera.rotation(), view.rotation(), t));
    light->transform().setRotation(
        vh::vmath::slerp(light->transform().rotation(), view.rotation(), t));
}

// The range is checked before either array is indexed. An unset viewpoint is reported under its
// own field name, through the names array that runs parallel to views.
vh::GameObject& gameplay::viewpoint(int index) const {
    const std::array<const vh::Ref<vh::GameObject>*, 4> views = {&pos1, &pos2, &pos3, &pos4};
    static constexpr std::array<const char*, 4> names = {"pos1", "pos2", "pos3", "pos4"};
    if (index < 0 || index > kLastCharacter)
        throw vh::MissingReference("viewpoint " + std::to_string(index));
    return views[static_cast<std::size_t>(index)]->require(names[static_cast<std::size_t>(index)]);
}

// Checked against the size of the scene's own list, so a list shorter than four characters throws
// with the slot's number instead of reading past the end.
vh::GameObject& gameplay::bikeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(bikes.size()))
        throw vh::MissingReference("bikes[" + std::to_string(index) + "]");
    return bikes[static_cast<std::size_t>(index)].require(
        ("bikes[" + std::to_string(index) + "]").c_str());
}

void gameplay::click() {
    vh::Ref<vh::AudioSource>(GetComponent<vh::AudioSource>())
        .require("AudioSource")
        .PlayOneShot(sound_touch, kGameplayClickVolume);
}

void gameplay::show(const vh::Ref<vh::Button>& button, bool visible) {
    button->gameObject().SetActive(visible);
}

void gameplay::showPlay() {
    show(buy, false);
    show(play, true);
}

void gameplay::showBuy() {
    show(play, false);
    show(buy, true);
}

// Returns a reference so that a purchase can write through it. Any index other than 1 or 2 yields
// character 3's state, so callers must rule out character 0 first.
int& gameplay::ownedState(int index) {
    switch (index) {
        case 1:
            return purchasedcar1;
        case 2:
            return purchasedcar2;
        default:
            return purchasedcar3;
    }
}

// Character 0 has no stored key, so character 1 uses entry 0. Passing 0 here would wrap round to a
// huge index, and callers exclude it beforehand.
std::string_view gameplay::keyOf(int index) {
    return keys::Cars.at(static_cast<std::size_t>(index - 1));
}

// Characters 1 and 2 become free once the career has gone far enough.
void gameplay::levelLockCheck(int index) {
    const Character& c = character(index);
    HealthBar->setFillAmount(c.barFill);
    // Character 1 needs level 4: at level 3 the notice and the Buy button appear, at level 4 the
    // character can be played.
    if (levelId < c.unlockLevel) {
        Unlocktext->setText(c.lockNotice);
        UnlockPanel->SetActive(true);
        showBuy();
        LockedBike->SetActive(true);
        return;
    }
    // Ownership is stored only if the notice was still open. At level 5, stepping back from locked
    // character 2 to character 1 closes it and stores character 1 as owned; with no notice open,
    // play is offered on the level alone.
    if (UnlockPanel->activeSelf()) {
        UnlockPanel->SetActive(false);
        Prefs::SetInt(keyOf(index), 1);
    }
    showPlay();
}

void gameplay::nextteam() {
    click();
    // Character 3 is the last, so a press there only clicks. Otherwise p and count must both move:
    // from 0 they become 1 and q becomes 0, and swapModels relies on that pair.
    if (p > 2) return;
    p += 1;
    show(back, true);
    q = p - 1;
    count += 1;
    carprice->setText(kFree);
    LockedBike->SetActive(false);
    switch (count) {
        case 1:
        case 2: {
            const Character& c = character(count);
            const int owned = ownedState(count);
            if (owned == 1) {
                prices->SetActive(false);
                UnlockPanel->SetActive(false);
                HealthBar->setFillAmount(c.barFill);
                carprice->setText(kFree);
                showPlay();
                LockedBike->SetActive(false);
            } else if (owned == 0) {
                HealthBar->setFillAmount(c.barFill);
                prices->SetActive(true);
                carprice->setText(c.priceText);
                levelLockCheck(count);
            }
            break;
        }
        case 3:
            // Character 3 has no level unlock, so it skips levelLockCheck and can only be owned or
            // for sale.
            if (purchasedcar3 == 1) {
                prices->SetActive(false);
                showPlay();
                show(next, false);
                LockedBike->SetActive(false);
                carprice->setText(kFree);
            } else if (purchasedcar3 == 0) {
                prices->SetActive(true);
                carprice->setText(character(3).priceText);
                showBuy();
                show(next, false);
                LockedBike->SetActive(true);
            }
            break;
        default:
            break;
    }
    swapModels();
}

void gameplay::backteam() {
    click();
    if (p <= 0) return;
    q = p;
    p -= 1;
    // The switch works on the character being left, so the one arrived at is left - 1. Leaving 3
    // gives index 2, with its price of 2,000 and its unlock at level 7.
    const int left = count;
    count -= 1;
    switch (left) {
        case 1:
            prices->SetActive(false);
            carprice->setText(kFree);
            HealthBar->setFillAmount(kFreeBarFill);
            show(back, false);
            showPlay();
            LockedBike->SetActive(false);
            if (UnlockPanel->activeSelf()) UnlockPanel->SetActive(false);
            break;
        case 2:
        case 3: {
            const int index = left - 1;
            const Character& c = character(index);
            const int owned = ownedState(index);
            if (owned == 1) {
                vh::Log::write("Purchased " + std::to_string(index));
                prices->SetActive(false);
                UnlockPanel->SetActive(false);
                carprice->setText(kFree);
                HealthBar->setFillAmount(c.barFill);
                showPlay();
                LockedBike->SetActive(false);
            } else if (owned == 0) {
                prices->SetActive(true);
                carprice->setText(c.priceText);
                levelLockCheck(index);
            }
            // Arriving at character 3 hid the next button, so leaving it has to bring the button
            // back.
            if (left == 3 && (owned == 0 || owned == 1)) show(next, true);
            break;
        }
        default:
            break;
    }
    swapModels();
}

void gameplay::swapModels() {
    bikeAt(p).SetActive(true);
    bikeAt(q).SetActive(false);
}

void gameplay::bikeselect() {
    click();
    if (p == 0) {
        showPlay();
        return;
    }
    // A balance equal to the price is enough: 1200 coins open the purchase dialog for character 1,
    // 1199 the shortage notice.
    if (scorecount < character(p).price)
        notEnoughscr->setEnabled(true);
    else
        buycar->setEnabled(true);
    maincanvas->setEnabled(false);
}

void gameplay::BUYCAR() {
    click();
    // The balance is read again because the dialog was opened on the cached figure, and the price
    // is taken from this fresh one.
    scorecount = Prefs::GetInt(keys::TotalScore);
    buycar->setEnabled(false);
    if (p == 0) return;
    const int price = character(p).price;
    if (scorecount < price) {
        // The balance fell since Buy was pressed: a purchase now would leave it negative.
        vh::Log::write("gameplay: balance " + std::to_string(scorecount) + " is below the price " +
                       std::to_string(price) + "; nothing bought");
        notEnoughscr->setEnabled(true);
        return;
    }
    if (UnlockPanel->activeSelf()) UnlockPanel->SetActive(false);
    Prefs::SetInt(keyOf(p), 1);
    // The cached state is refreshed from the store, so stepping away and back shows the character
    // as owned. With 1500 coins and a price of 1200, the lines below store and display 300.
    ownedState(p) = Prefs::GetInt(keyOf(p));
    Prefs::SetInt(keys::TotalScore, scorecount - price);
    scorecount = Prefs::GetInt(keys::TotalScore);
    score->setText(std::to_string(scorecount));
    showPlay();
    maincanvas->setEnabled(true);
}

void gameplay::DNTBUYCAR() {
    click();
    buycar->setEnabled(false);
    maincanvas->setEnabled(true);
}

void gameplay::OK() {
    click();
    notEnoughscr->setEnabled(false);
    buycar->setEnabled(false);
    maincanvas->setEnabled(true);
}

void gameplay::popupok() {
    notEnoughscr->setEnabled(false);
    popup->setEnabled(false);
    maincanvas->setEnabled(true);
}

void gameplay::buyflycar() {
    notEnoughscr->setEnabled(true);
    maincanvas->setEnabled(false);
}

void gameplay::grantByVideo(int ownedValue) {
    scorecount = Prefs::GetInt(keys::TotalScore);
    buycar->setEnabled(false);
    // Character 0 has no key to write, so for it only the dialogs are closed. No coins are taken
    // for the others; the balance is just read and displayed again.
    if (p != 0) {
        Prefs::SetInt(keyOf(p), ownedValue);
        ownedState(p) = Prefs::GetInt(keyOf(p));
        score->setText(std::to_string(scorecount));
        showPlay();
    }
    notEnoughscr->setEnabled(false);
    maincanvas->setEnabled(true);
}

void gameplay::ifVideoWatched() { grantByVideo(1); }

void gameplay::ifVideoNotWatched() { grantByVideo(0); }

void gameplay::watchVideo() { click(); }

// The showroom asks for no advert of its own; the control exists for the scene.
void gameplay::ShowAd(const std::string& /*zone*/) {}

// The chosen character is not passed on here: the level scene reads it from count, which must
// therefore still hold the selection.
void gameplay::playlevel() {
    click();
    vh::MediationManager::Instance()->ShowBannerAd();
    gameObject().engine().scenes().LoadScene("CrazyLevelScene");
    vh::Time::setTimeScale(1);
}

// Loads by build index, so the menu has to stay the first scene in the list. Update also calls
// this for the back key.
void gameplay::MainMenu() { gameObject().engine().scenes().LoadSceneAsync(0); }
