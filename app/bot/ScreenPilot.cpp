/*
 * Picks the button to tap on the screens around a level. Each tick first deals with a full-screen
 * advert, then waits out the pause since the last tap, then goes through the active scene's list
 * of paths and taps the first button that can be pressed. A frame counter, reset by each
 * successful tap, spaces the taps, so tick has to run once a frame.
 */
#include "app/bot/ScreenPilot.h"

#include "app/ObjectPath.h"
#include "app/bot/BotHands.h"
#include "engine/ads/AdSystem.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace vh::app::bot {

namespace {

constexpr long kPauseFrames = 12;  // a person's pause between two taps (0.2 s)

// A path that does not parse gives null like an object that is not found; the reason is dropped,
// since a missing button is normal here.
GameObject* find(Engine& engine, const std::string& path) {
    ObjectPath p;
    std::string why;
    if (!ObjectPath::parse(path, p, why)) return nullptr;
    return p.resolve(engine, why);
}

}  // namespace

// The order is the priority: a later path is tried only when the earlier ones cannot be tapped. An
// unlisted scene gives an empty list, so nothing is tapped there.
std::vector<std::string> ScreenPilot::candidates(int level, ScreenChoice choice) const {
    const std::string& scene = engine_.scenes().activeSceneName();
    if (scene == "Splash") return {"PrivacyPanel/AcceptButton"};
    if (scene == "MainMenu")
        return {"Canvas/OnBoard/HintOk", "Canvas/ModeScreen/CareerButton", "Canvas/ModesButton"};
    if (scene == "InAppPurchase") return {"MainCanvas/Play"};  // the free character on display
    if (scene == "CrazyLevelScene")
        return {"Canvas/OnBoard/GotIt", "Canvas/Levels/Level" + std::to_string(level)};
    if (scene == "MainScene") {
        std::vector<std::string> out = {"@LevelManager.tutorialPanel/*", "Windows/StartPanel/OK",
                                        "Windows/RateUs/Later", "Windows/RateUsCanvas/Later"};
        if (choice.next) out.push_back("Windows/Success/Next");
        if (choice.restart) {
            out.push_back("Windows/FailSkip/No");  // no advert to skip the level: play it again
            out.push_back("Windows/Failed/Restart");
        }
        return out;
    }
    return {};
}

// Searches breadth first, so a button nearer the panel wins over a deeper one. The name reported
// is the panel plus the button's own name, without the levels between.
bool ScreenPilot::tapFirstUnder(const std::string& panel, std::string& tapped) {
    GameObject* root = find(engine_, panel);
    if (!root || !root->activeInHierarchy()) return false;
    std::vector<Transform*> open = {&root->transform()};
    while (!open.empty()) {
        Transform* t = open.front();
        open.erase(open.begin());
        GameObject& o = t->gameObject();
        std::string why;
        if (o.GetComponent<Button>() && hands_.whyNotTappable(o).empty() && hands_.tap(o, why)) {
            tapped = panel + "/" + o.name;
            return true;
        }
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
    }
    return false;
}

std::string ScreenPilot::tick(int level, ScreenChoice choice) {
    ++framesSinceTap_;
    // A full-screen advert of the offline network: its close button, once it shows.
    if (auto* network = engine_.system<AdSystem>().serviceAs<LocalAdNetwork>();
        network && network->overlay()) {
        if (network->overlay()->closable && framesSinceTap_ > kPauseFrames &&
            network->closeOverlay()) {
            framesSinceTap_ = 0;
            return "the advert's close button";
        }
        // While an advert is up nothing else is tried, even before it can be closed.
        return "";
    }
    // The counter starts at 1000, so the first tap needs no wait; after a tap the next can come on
    // the 13th tick.
    if (hands_.tapping() || framesSinceTap_ <= kPauseFrames) return "";
    for (const std::string& path : candidates(level, choice)) {
        std::string tapped;
        if (path.ends_with("/*")) {
            if (!tapFirstUnder(path.substr(0, path.size() - 2), tapped)) continue;
        } else {
            GameObject* o = find(engine_, path);
            if (!o || !o->activeInHierarchy() || !hands_.whyNotTappable(*o).empty()) continue;
            std::string why;
            // A refused tap leaves the counter alone and moves on to the next path in the same
            // frame.
            if (!hands_.tap(*o, why)) continue;
            tapped = path;
        }
        framesSinceTap_ = 0;
        return tapped;
    }
    return "";
}

std::string ScreenPilot::tappableNow() const {
    std::string out;
    for (const UiWidget& w : engine_.system<UiSystem>().widgets())
        if (w.button && hands_.whyNotTappable(*w.object).empty())
            out += (out.empty() ? "" : ", ") + w.object->name;
    return out.empty() ? "no button" : out;
}

}  // namespace vh::app::bot
