/*
 * Decides once per engine frame what the bot does next, and keeps count of its tries. Outside
 * MainScene, tick() lets screens_ tap through the menus; inside it, playLevelScene() updates
 * watch_, counts a result window once and leaves the moving to a LevelPilot that lives for one try
 * at most. A try begins when a different LevelManager object turns up. Wins and losses both go
 * through endTry(), which moves level_ and tries_ on. Once finished_ or handedBack_ is set, tick()
 * does nothing more.
 */
#include "app/bot/AutoPlayer.h"

#include "app/ObjectPath.h"
#include "app/bot/LevelPilot.h"
#include "app/bot/LevelPlans.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/common/LevelState.h"
#include "game/levels/LevelManager.h"

namespace vh::app::bot {

namespace {

constexpr int kLastLevel = 10;
constexpr long kSettleFrames = 3;

// A path that does not parse or resolve counts as inactive, so a window that is absent from the
// scene reads as closed, not as an error.
bool isActive(Engine& engine, const std::string& path) {
    ObjectPath p;
    std::string why;
    if (!ObjectPath::parse(path, p, why)) return false;
    GameObject* o = p.resolve(engine, why);
    return o && o->activeInHierarchy();
}

GameObject* objectAt(Engine& engine, const std::string& path) {
    ObjectPath p;
    std::string why;
    if (!ObjectPath::parse(path, p, why)) return nullptr;
    return p.resolve(engine, why);
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, AutoplaySettings settings)
    : engine_(engine),
      settings_(settings),
      hands_(engine),
      screens_(engine, hands_),
      level_(settings.firstLevel) {}

// Defined here because the header only forward-declares LevelPilot, and unique_ptr needs the
// complete type to delete it.
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::handBack() {
    handedBack_ = true;
    pilot_.reset();
    hands_.releaseAll();
}

LevelRecord& AutoPlayer::record() { return report_.level(level_, planFor(level_).name); }

void AutoPlayer::fail(const std::string& why) {
    failure_ = why;
    finished_ = true;
    won_ = false;
    hands_.releaseAll();
}

void AutoPlayer::tick() {
    if (handedBack_ || finished_) return;
    hands_.beforeFrame();
    const std::string& scene = engine_.scenes().activeSceneName();
    if (scene == "MainScene") {
        playLevelScene();
    } else {
        pilot_.reset();
        const std::string tapped = screens_.tick(level_, {});
        if (!tapped.empty() && settings_.trace)
            *settings_.trace << "[bot] " << scene << ": tapped " << tapped << "\n";
        idleFrames_ = tapped.empty() && scene == screen_ ? idleFrames_ + 1 : 0;
        screen_ = scene;
    }
    // Idle time is estimated as idle frames times the current frame's length: at 1/60 s a frame,
    // the default limit of 60 s is passed after 3600 frames. A live pilot rules the failure out,
    // however long the screen offers nothing.
    if (idleFrames_ * engine_.time().unscaledDeltaTime > settings_.screenLimit && !pilot_)
        fail("nothing to do on the screen " + scene + " for " +
             std::to_string(static_cast<int>(settings_.screenLimit)) + " s; it offers " +
             screens_.tappableNow());
}

void AutoPlayer::startTry() {
    pilot_.reset();
    sceneFrames_ = 0;
    resultSeen_ = false;
    givingUp_ = false;
    caughtThisTry_ = false;
    watch_.forgetLevel();
    // The watch's count runs on across tries, so a try's share is a difference: 3 here and 5 in
    // endTry() adds 2 to the record.
    seenAtStart_ = watch_.timesSeen();
}

void AutoPlayer::endTry(bool won, const std::string& how) {
    resultSeen_ = true;
    // Fetched while level_ still names the level just played, since a win raises level_ below. The
    // pilot's hides must likewise be read before the reset destroys it.
    LevelRecord& r = record();
    r.seconds += engine_.time().gameTime - tryStart_;
    if (pilot_) r.hides += pilot_->hides();
    r.seen += watch_.timesSeen() - seenAtStart_;
    pilot_.reset();
    if (won) {
        r.won = true;
        if (settings_.out) CareerReport::printLevel(*settings_.out, r);
        tries_ = 0;
        if (level_ == kLastLevel) {
            finished_ = won_ = true;
            hands_.releaseAll();
        } else {
            ++level_;
        }
        return;
    }
    ++r.retries;
    if (caughtThisTry_) ++r.caught;
    r.lastLoss = how;
    if (settings_.trace) *settings_.trace << "[bot] level " << level_ << " lost: " << how << "\n";
    // tries_ counts the losses since the last win: with maxTries at 5, the fifth one ends the run.
    if (++tries_ >= settings_.maxTries) {
        if (settings_.out) CareerReport::printLevel(*settings_.out, r);
        fail("level " + std::to_string(level_) + " (" + r.name + ") not won in " +
             std::to_string(tries_) + " tries; the last: " + how);
    }
}

void AutoPlayer::giveUpTry(const std::string& why) {
    endTry(false, why);
    // endTry() has set resultSeen_, which keeps `playing` false, so no second pilot starts in the
    // abandoned scene. This flag stays up until startTry() clears it for the next scene.
    givingUp_ = true;
}

void AutoPlayer::playLevelScene() {
    auto* director = engine_.findObjectOfType<LevelManager>();
    GameObject* scene = director ? &director->gameObject() : nullptr;
    // A new director object is the only sign of a new try; the same object means that the current
    // one goes on.
    if (scene != tryScene_.get()) {
        tryScene_ = scene;
        startTry();
    }
    const double now = engine_.time().gameTime;
    // Before its first frame the scene still shows what its file holds.
    if (++sceneFrames_ < kSettleFrames) return;
    watch_.observe(engine_, now);
    // Latched for the whole try, because the watch rebuilds the player's state each frame and the
    // loss may be counted in a later one.
    if (watch_.player().caught) caughtThisTry_ = true;

    const bool success = isActive(engine_, "Windows/Success");
    const bool failed =
        isActive(engine_, "Windows/Failed") || isActive(engine_, "Windows/FailSkip");
    // Success is tested first: endTry() sets resultSeen_, so if both kinds of window are active
    // the try counts as a win and not also as a loss.
    if (!resultSeen_ && success) endTry(true, "");
    if (finished_) return;
    if (!resultSeen_ && failed)
        endTry(false, caughtThisTry_ ? "caught by Vossa" : "the level was lost");
    if (finished_) return;

    const bool playing = !resultSeen_ && !isActive(engine_, "Windows/StartPanel") &&
                         !isActive(engine_, "@LevelManager.tutorialPanel") &&
                         isActive(engine_, "Uicanvas") && engine_.time().timeScale > 0 &&
                         Utiltiy::LevelState::CurrentLevel > 0;
    if (playing && !pilot_) {
        if (Utiltiy::LevelState::CurrentLevel != level_) {
            fail("the level select opened level " +
                 std::to_string(Utiltiy::LevelState::CurrentLevel) + ", not level " +
                 std::to_string(level_));
            return;
        }
        tryStart_ = now;
        pilot_ =
            std::make_unique<LevelPilot>(engine_, hands_, watch_, planFor(level_), settings_.trace);
    }
    const bool banner = isActive(engine_, "Windows/PlayerSuccess");  // won: the player stops
    if (pilot_ && banner) hands_.liftThumb();
    if (pilot_ && playing && !banner) {
        pilot_->tick();
        if (!pilot_->stuck().empty())
            giveUpTry("stuck: " + pilot_->stuck());
        else if (now - tryStart_ > settings_.tryLimit)
            giveUpTry("no win after " + std::to_string(int(settings_.tryLimit)) + " s");
        if (finished_) return;
    }
    if (givingUp_ && !hands_.tapping()) {
        // As a person would: the pause button, then Restart.
        std::string why;
        // Restart comes first in the list but can be tapped only once it is showing. Until then
        // the loop falls through to the pause button, and a later frame finds Restart.
        for (const char* path : {"Windows/Pause/Restart", "Uicanvas/PauseButton"})
            if (GameObject* b = objectAt(engine_, path);
                b && hands_.whyNotTappable(*b).empty() && hands_.tap(*b, why))
                break;
        return;
    }
    ScreenChoice choice;
    choice.next = resultSeen_ && success;
    choice.restart = resultSeen_ && failed;
    const std::string tapped = screens_.tick(level_, choice);
    if (!tapped.empty() && settings_.trace)
        *settings_.trace << "[bot] MainScene: tapped " << tapped << "\n";
    idleFrames_ = tapped.empty() && !playing ? idleFrames_ + 1 : 0;
}

}  // namespace vh::app::bot
