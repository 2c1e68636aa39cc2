/*
 * Plays a level by working through the plan's goals in order while trying not to be caught. A tick
 * first lets decide() look ahead, about four times a second, and pick a mode; the action for that
 * mode then steers the thumb or taps a button through the hands. Decisions run imagined motions,
 * built from mesh paths and measured speeds, through a foresight made from what the watch reports.
 * The two halves meet in shared state: the mode, the goal index, the chosen hiding place and the
 * route, which enter() clears on a change. A goal that cannot be done leaves its reason in stuck_.
 */
#include "app/bot/LevelPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/ObjectPath.h"
#include "app/bot/BotHands.h"
#include "app/bot/FloorDistance.h"
#include "app/bot/Guardian.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Joystick.h"
#include "game/player/StatusC.h"

namespace vh::app::bot {

namespace {

constexpr double kDecideEvery = 0.25;   // s of game time between two looks ahead
constexpr double kReplanEvery = 0.5;    // s between two paths to the same place
constexpr float kCornerPassed = 0.35f;  // units
constexpr float kTapSlack = 0.3f;       // s a tap and its first frames take
constexpr float kHideFor = 6;           // s a look ahead keeps the player hidden at the end
constexpr float kUnseenAfter = 5;       // s from a Hide press until she gives up
constexpr double kUnseenMargin = 0.3;   // s after that before coming out
constexpr float kHoldFor = 5;           // s that standing still must be safe for
// A goal needs more room to start than to carry on, so that an outlook hovering round a single
// limit does not flip the bot between going and standing aside.
constexpr float kStartMargin = 1.2f;    // units beyond her catch that a new move must keep
constexpr float kKeepMargin = 0.6f;     // and a move under way
constexpr int kClearLooks = 3;          // looks in a row that must find a goal safe before going
constexpr double kButtonPatience = 4;   // s at a goal waiting for its button
constexpr int kMaxAttempts = 4;         // arrivals without the button before giving up
constexpr double kWinPatience = 15;     // s after a winning move before doing it again
constexpr double kStallAfter = 2;       // s without moving while steering
constexpr float kStuckFor = 1;          // s without moving that a look ahead counts on again
constexpr double kNoNearerFor = 12;     // s of steering without coming nearer: out of reach
constexpr double kGoalLimit = 150;      // s on one goal before the try is given up
constexpr float kSwingWithin = 1.8f;    // units from an enemy the fight button reaches
constexpr double kSwingEvery = 0.5;     // s between two swings

const char* modeName(int m) {
    static const char* names[] = {"goal", "to hideout", "hidden", "holding", "fleeing"};
    return names[m];
}

}  // namespace

// The watch must already know the player's position here, because the standing points are the ends
// of paths that begin there. Hazards are read again in decide(); the hiding places are not.
LevelPilot::LevelPilot(Engine& engine, BotHands& hands, const GuardianWatch& watch,
                       const LevelPlan& plan, std::ostream* trace)
    : engine_(engine), hands_(hands), watch_(watch), plan_(plan), trace_(trace) {
    map_.readHideouts(engine_, playerAt());
    map_.readHazards(engine_);
}

void LevelPilot::say(const std::string& line) const {
    if (!trace_) return;
    char head[48];
    std::snprintf(head, sizeof head, "[bot %7.2f L%d g%zu] ", engine_.time().gameTime, plan_.level,
                  goal_);
    *trace_ << head << line << "\n";
}

// The reason for a failure is dropped, so a path that does not parse simply gives null.
GameObject* LevelPilot::object(const std::string& path) const {
    ObjectPath p;
    std::string why;
    if (!ObjectPath::parse(path, p, why)) return nullptr;
    return p.resolve(engine_, why);
}

Vec3 LevelPilot::playerAt() const { return watch_.player().position; }

// Considers the living enemies below the goal's group object. distance stays infinite when none
// qualifies, and runFight() takes the null as the end of the fight.
GameObject* LevelPilot::nearestEnemy(const Goal& goal, float& distance) const {
    GameObject* group = object(goal.target);
    distance = std::numeric_limits<float>::infinity();
    if (!group) return nullptr;
    GameObject* nearest = nullptr;
    for (GameObject* e : engine_.findAllWithTag("Enemy")) {
        auto* status = e->GetComponent<StatusC>();
        if (!status || status->dead || !e->transform().IsChildOf(group->transform())) continue;
        const float d = floorDistance(e->transform().position(), playerAt());
        if (d < distance) distance = d, nearest = e;
    }
    return nearest;
}

// A fight has a moving target, the enemy nearest at this moment, so the point can jump when one
// dies. False means there is nothing to aim at, which runGoal() reports in stuck_ for a goal that
// is not a fight.
bool LevelPilot::goalTarget(const Goal& goal, Vec3& at) const {
    if (goal.kind == Goal::Kind::Fight) {
        float d = 0;
        GameObject* e = nearestEnemy(goal, d);
        if (!e) return false;
        at = e->transform().position();
        return true;
    }
    GameObject* o = object(goal.target);
    if (!o) return false;
    at = o->transform().position();
    return true;
}

// ---- Looking ahead ------------------------------------------------------------------------

Foresight LevelPilot::foresight(double now) const {
    // Finds the soonest stored moment that still lies ahead and passes it on as a delay: with 10
    // and 14 stored and now = 11 the result is 3. A value of -1 stands for none.
    float unseenIn = -1;
    for (double at : unseenAt_)
        if (at > now && (unseenIn < 0 || at - now < unseenIn))
            unseenIn = static_cast<float>(at - now);
    return Foresight(watch_.view(), watch_.player(), unseenIn);
}

bool LevelPilot::safeToStart(const Outlook& o) const {
    return !o.caught && o.closest >= ForesightSettings{}.catchReach + kStartMargin;
}

// Imagines doing the current goal: perhaps a wait, then the walk, then the standing at its end.
// possible stays false when no path leads there, which goalOutlook() handles apart from a motion
// that ends in being caught.
Motion LevelPilot::goalMotion(const Vec3& from, bool fromHiding, float speed, bool& possible) {
    Motion m(from, fromHiding);
    possible = false;
    if (goal_ >= plan_.goals.size()) return m;
    const Goal& goal = plan_.goals[goal_];
    Vec3 target;
    if (!goalTarget(goal, target)) {
        // No enemy in sight (their room is switched off, say): nothing to walk into.
        possible = goal.kind == Goal::Kind::Fight;
        m.stand(1);
        return m;
    }
    std::vector<Vec3> corners;
    if (!map_.path(from, target, corners)) return m;
    // The wait below is added only if the player has moved since his last arrival; otherwise
    // standing at the goal for its button would be taken for being stuck.
    possible = true;
    // Stuck against something that the mesh does not know (a door leaf): the
    // player may stand a while longer before he gets going.
    if (mode_ == Mode::Goal && arrivedAt_ < movedAt_ && nowCache_ - movedAt_ > kStuckFor)
        m.stand(kStuckFor);
    m.walk(corners, speed);
    // A goal with after = 2 and a button counts as 2.3 s of standing. A fight has no set length,
    // so the look ahead covers 3 s of it.
    const float standing =
        goal.kind == Goal::Kind::Fight ? 3.0f : goal.after + (goal.button.empty() ? 0 : kTapSlack);
    m.stand(standing);
    return m;
}

// Walking is preferred when it keeps the full starting margin. Running comes next if it keeps that
// margin, or if walking is caught and running is not; then walking with a thinner margin. When
// both are caught, the one caught later is returned, and decide() still sees it as caught.
LevelPilot::Look LevelPilot::goalLook(const Vec3& from, bool fromHiding, double now) {
    const Outlook walk = goalOutlook(from, fromHiding, now, walkSpeed_);
    if (safeToStart(walk)) return {walk, false};
    const Outlook run = goalOutlook(from, fromHiding, now, runSpeed_);
    if (safeToStart(run) || (walk.caught && !run.caught)) return {run, true};
    if (!walk.caught) return {walk, false};
    return run.caughtAt > walk.caughtAt ? Look{run, true} : Look{walk, false};
}

Outlook LevelPilot::goalOutlook(const Vec3& from, bool fromHiding, double now, float speed) {
    bool possible = false;
    Motion m = goalMotion(from, fromHiding, speed, possible);
    Outlook o;
    if (!possible) {
        // Looked at every quarter second: the time this goal has had no way to it.
        if (now != pathlessAt_) pathless_ += kDecideEvery;
        // goalLook() may call this twice with the same time, once for each speed, and the stored
        // time makes that count as one look. At 0.25 s a look, the 49th without a path takes the
        // total past 12 s.
        pathlessAt_ = now;
        if (pathless_ > kNoNearerFor)
            stuck_ = "no way to " + plan_.goals[goal_].target + " on the navigation mesh";
        o.caught = true;  // nothing to go for: as bad as caught
        return o;
    }
    const Foresight f = foresight(now);
    o = f.run(m);
    // No way out is asked for when she does not notice him, or when the goal wins the level.
    if (o.caught || !o.noticed || plan_.goals[goal_].wins) return o;
    // Seen on the way: there must be a hiding place to run to afterwards.
    const Vec3 end = m.end();
    std::vector<std::pair<float, std::size_t>> byDistance;
    std::vector<std::vector<Vec3>> paths(map_.hideouts().size());
    for (std::size_t i = 0; i < map_.hideouts().size(); ++i)
        if (map_.path(end, map_.hideouts()[i].stand, paths[i]))
            byDistance.push_back({HouseMap::length(paths[i]), i});
    std::sort(byDistance.begin(), byDistance.end());
    Outlook best = o;
    best.caught = true;
    // Each try is another run of the foresight, so just the two nearest places by walking length
    // are tried. The first that escapes is the answer; if neither does, the goal counts as caught
    // even though the walk itself was free.
    for (std::size_t k = 0; k < std::min<std::size_t>(2, byDistance.size()); ++k) {
        Motion out = m;
        out.walk(paths[byDistance[k].second], runSpeed_).hide(kHideFor);
        const Outlook e = f.run(out);
        if (!e.caught) return e;
        if (e.caughtAt > best.caughtAt) best = e;
    }
    return best;
}

// Takes the place soonest reached among those the foresight finds safe. The caller must set
// hideThere_ first, since it decides whether the end is imagined as hiding or as standing in the
// open, which also asks for the keeping margin. False leaves the mode and hideout_ as they were.
bool LevelPilot::chooseHideout(const Vec3& from, double now) {
    const Foresight f = foresight(now);
    int best = -1;
    float bestTime = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < map_.hideouts().size(); ++i) {
        std::vector<Vec3> corners;
        if (std::find(shut_.begin(), shut_.end(), static_cast<int>(i)) != shut_.end()) continue;
        if (!map_.path(from, map_.hideouts()[i].stand, corners)) continue;
        Motion m(from);
        m.walk(corners, runSpeed_);
        // Read before the hiding or standing is added, so places are compared by running time
        // alone.
        const float time = m.duration();
        if (hideThere_)
            m.hide(kHideFor);
        else
            m.stand(kHoldFor);  // standing aside there must be safe as well
        const Outlook o = f.run(m);
        if (time < bestTime && !o.caught &&
            (hideThere_ || o.closest >= ForesightSettings{}.catchReach + kKeepMargin))
            bestTime = time, best = static_cast<int>(i);
    }
    if (best < 0) return false;
    // Choosing the place already being run to skips this, so its route and arrival time survive
    // the new decision.
    if (best != hideout_ || mode_ != Mode::ToHideout) {
        hideout_ = best;
        reachedHideoutAt_ = -1;
        enter(Mode::ToHideout, "to " + map_.hideouts()[best].name);
    }
    return true;
}

void LevelPilot::flee(const Vec3& from, double now) {
    // Away from her and round about, and every hiding place: the one she reaches last.
    const Foresight f = foresight(now);
    std::vector<Vec3> places;
    for (const Hideout& h : map_.hideouts()) places.push_back(h.stand);
    Vec3 away = from - watch_.view().position;
    away.y = 0;
    away = glm::length(away) > 0.1f ? glm::normalize(away) : Vec3(0, 0, 1);
    // Radians, so about 34 and 74 degrees to either side of straight away. The points lie 8 units
    // out, and one with no mesh within 3 units is dropped.
    for (float turn : {0.0f, 0.6f, -0.6f, 1.3f, -1.3f}) {
        const float c = std::cos(turn), sn = std::sin(turn);
        const Vec3 d(away.x * c - away.z * sn, 0, away.x * sn + away.z * c);
        NavMeshHit hit;
        if (NavMesh::SamplePosition(from + d * 8.0f, hit, 3)) places.push_back(hit.position);
    }
    // Puts three outcomes on one scale: no path gives -1, being caught gives the seconds until
    // then, and escaping gives 100 plus the closest distance. Caught at 4 s scores 4, while
    // getting away with 2 units to spare scores 102.
    auto score = [&](const Vec3& p) {
        std::vector<Vec3> corners;
        if (!map_.path(from, p, corners)) return -1.0f;
        Motion m(from);
        m.walk(corners, runSpeed_).stand(3);
        const Outlook o = f.run(m);
        return o.caught ? o.caughtAt : 100 + o.closest;
    };
    float best = -1;
    Vec3 bestPlace = from;
    for (const Vec3& p : places)
        if (const float v = score(p); v > best) best = v, bestPlace = p;
    // No place has a path, so the mode stays as it was.
    if (best < 0) return;
    // Keep to the flight under way unless another is clearly better.
    if (mode_ == Mode::Fleeing && score(fleeTo_) >= best - 0.5f) return;
    // If he is already fleeing, enter() returns early and keeps the old route; goTo() then plans
    // afresh once it sees that the target has moved by more than half a unit.
    fleeTo_ = bestPlace;
    enter(Mode::Fleeing, "nowhere to hide in time: away");
}

// Entering the current mode again does nothing, except for ToHideout, where the place may have
// changed and the old route has to go. Goal progress is settled before mode_ is overwritten,
// because it depends on the mode being left.
void LevelPilot::enter(Mode mode, const std::string& why) {
    if (mode == mode_ && mode != Mode::ToHideout) return;
    // A tapped goal that should win is not counted as done: the index stays on it, and the goal is
    // walked to and tapped again later.
    if (mode_ == Mode::Goal && mode != Mode::Goal) {
        // Leaving a goal half done: a tapped button did its work, an arrival did not.
        if (tapped_ && goal_ < plan_.goals.size() && !plan_.goals[goal_].wins)
            nextGoal();
        else
            resetGoalState();
    }
    say(std::string(modeName(static_cast<int>(mode_))) + " -> " + modeName(static_cast<int>(mode)) +
        ": " + why);
    mode_ = mode;
    route_.clear();
}

// Hazards are read before anything else because the paths below are tested against them. The
// choices then run from best to worst: keep to the goal, return to it after enough clear looks,
// finish a run to a hiding place, stand still, choose a hiding place, flee. The first that holds
// ends the decision.
void LevelPilot::decide(double now) {
    nowCache_ = now;
    map_.readHazards(engine_);
    const GuardianView& her = watch_.view();
    const PlayerState& me = watch_.player();
    if (goal_ >= plan_.goals.size()) return;
    if (!her.present) {
        running_ = false;
        if (mode_ != Mode::Hidden) enter(Mode::Goal, "she is not about");
        return;
    }
    if (mode_ == Mode::Hidden) {
        // Keeps him in for at least 5.3 s after the press, and longer while she is chasing or sees
        // him.
        if (now - hidAt_ < kUnseenAfter + kUnseenMargin || her.chasing || me.seen) return;
        const Look look = goalLook(me.position, true, now);
        // One unsafe look starts the count again. The mode changes only if the button takes the
        // tap; if it does not, the count stands and the next safe look tries once more.
        clearLooks_ = safeToStart(look.outlook) ? clearLooks_ + 1 : 0;
        if (clearLooks_ >= kClearLooks && tapIfShown("Controls/ShowButton")) {
            running_ = look.run;
            say(look.run ? "coming out, running" : "coming out");
            enter(Mode::Goal, "the way is clear");
        }
        return;
    }
    const Look look = goalLook(me.position, false, now);
    clearLooks_ = safeToStart(look.outlook) ? clearLooks_ + 1 : 0;
    if (trace_ && std::getenv("VH_BOT_TRACE_LOOK")) {
        char line[220];
        std::snprintf(line, sizeof line,
                      "look: her (%.1f, %.1f) %s heading %d halt %.1f r %.0f, me (%.1f, %.1f) %s: "
                      "%s%s at %.1f closest %.1f",
                      her.position.x, her.position.z, her.chasing ? "chasing" : "walking",
                      her.heading, her.haltLeft, her.noticeRadius, me.position.x, me.position.z,
                      me.seen ? "seen" : "unseen", look.outlook.caught ? "caught" : "free",
                      look.outlook.noticed ? " noticed" : "", look.outlook.caughtAt,
                      look.outlook.closest);
        say(line);
    }
    // A closest distance of 0.9 beyond her catch is enough to keep a move going, but would not
    // count as a clear look for starting one.
    const bool keepOn = !look.outlook.caught &&
                        look.outlook.closest >= ForesightSettings{}.catchReach + kKeepMargin;
    if (mode_ == Mode::Goal && keepOn) {
        if (look.run != running_) say(look.run ? "running" : "walking");
        running_ = look.run;
        return;
    }
    if (trace_ && mode_ == Mode::Goal) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "goal unsafe: caught at %.1f s, her (%.1f, %.1f) %s, me (%.1f, %.1f)",
                      look.outlook.caughtAt, her.position.x, her.position.z,
                      her.chasing ? "chasing" : "walking", me.position.x, me.position.z);
        say(line);
    }
    if (mode_ != Mode::Goal && clearLooks_ >= kClearLooks) {
        running_ = look.run;
        enter(Mode::Goal, look.run ? "the way is clear, running" : "the way is clear");
        return;
    }
    // A run that still ends safely is kept without weighing the other places again, which could
    // turn the player back and forth between two of them.
    if (mode_ == Mode::ToHideout && hideout_ >= 0) {
        std::vector<Vec3> corners;
        if (map_.path(me.position, map_.hideouts()[hideout_].stand, corners)) {
            Motion m(me.position);
            m.walk(corners, runSpeed_).hide(kHideFor);
            if (!foresight(now).run(m).caught) return;
        }
    }
    // Unseen, she is only a walker to keep out of the way of: coming out of a
    // hiding place would show the player to her, so the bot stands aside instead.
    hideThere_ = me.seen || her.chasing;
    Motion still(me.position);
    still.stand(kHoldFor);
    // Used twice below. Unseen, standing still comes before any hiding place; seen or chased, a
    // hiding place comes first and standing is the second choice.
    const bool holdingIsSafe = !foresight(now).run(still).caught;
    if (!hideThere_ && holdingIsSafe) {
        enter(Mode::Holding, "standing still is safe");
        return;
    }
    if (chooseHideout(me.position, now)) return;
    if (holdingIsSafe) {
        enter(Mode::Holding, "standing still is safe");
        return;
    }
    if (!hideThere_) {
        hideThere_ = true;  // hiding it is, though coming out will show him to her
        if (chooseHideout(me.position, now)) return;
    }
    flee(me.position, now);
}

// ---- Doing ---------------------------------------------------------------------------------

void LevelPilot::resetGoalState() {
    arrived_ = false;
    tapped_ = false;
}

// Clears what belongs to the old goal and restarts the time limit. goal_ may end up equal to the
// number of goals, which means the plan is finished, so code that indexes goals with it has to
// check first.
void LevelPilot::nextGoal() {
    resetGoalState();
    attempts_ = 0;
    pathless_ = 0;
    goalSince_ = engine_.time().gameTime;
    ++goal_;
    route_.clear();
    if (goal_ < plan_.goals.size()) say("next goal: " + plan_.goals[goal_].target);
}

// An object that is missing, inactive or not tappable gives false and no error, so callers can ask
// again on later ticks until the button shows.
bool LevelPilot::tapIfShown(const std::string& path) {
    GameObject* o = object(path);
    std::string why;
    if (!o || !o->activeInHierarchy() || !hands_.whyNotTappable(*o).empty()) return false;
    return hands_.tap(*o, why);
}

// Meant to be called tick after tick until it returns true. Between calls the progress lives in
// route_, corner_ and the timers, and clearing route_ makes the next call plan afresh.
bool LevelPilot::goTo(const Vec3& target, float within, double now, bool run) {
    const Vec3 at = playerAt();
    if (floorDistance(at, target) <= within) {
        hands_.liftThumb();
        hands_.run(false);
        return true;
    }
    // Running the last metre overshoots.
    hands_.run(run && floorDistance(at, target) > 1.5f);
    // Steering on and on without coming nearer: the place cannot be reached.
    const float left = floorDistance(at, target);
    // Progress is timed from here again when the route was cleared, the target moved, or the
    // player came more than 0.1 nearer than his best so far. That step keeps small jitter from
    // passing for progress.
    if (route_.empty() || floorDistance(target, routeTarget_) > 0.5f || left < nearest_ - 0.1f) {
        nearest_ = left;
        nearerAt_ = now;
    } else if (now - nearerAt_ > kNoNearerFor && mode_ == Mode::Goal &&
               goal_ < plan_.goals.size() && plan_.goals[goal_].kind == Goal::Kind::Reach) {
        char why[160];
        std::snprintf(why, sizeof why, "cannot reach %s: no nearer than %.1f units in %.0f s",
                      plan_.goals[goal_].target.c_str(), nearest_, kNoNearerFor);
        stuck_ = why;
    }
    if (route_.empty() || now >= replanAt_ || floorDistance(target, routeTarget_) > 0.5f) {
        if (!map_.path(at, target, route_)) route_ = {at, target};
        // Corner 0 is where the player stands, so steering begins at corner 1. A route of two
        // corners is a straight line, as is the fallback without a path, and the target itself is
        // then steered at.
        routeDetoured_ = route_.size() > 2;
        routeTarget_ = target;
        corner_ = 1;
        replanAt_ = now + kReplanEvery;
    }
    while (corner_ + 1 < route_.size() && floorDistance(at, route_[corner_]) < kCornerPassed)
        ++corner_;
    const Vec3 next = routeDetoured_ && corner_ + 1 < route_.size() ? route_[corner_] : target;

    // Standing still while steering: a door leaf or a chair in the way. A sidestep.
    if (floorDistance(at, lastPosition_) > 0.2f) {
        lastPosition_ = at;
        movedAt_ = now;
    } else if (now - movedAt_ > kStallAfter && now >= nudgeUntil_) {
        // The sides alternate, 1 at the first stall and -1 at the next, so a blocked side is not
        // tried twice running. Resetting movedAt_ gives the sidestep time to work before another
        // stall is counted.
        stepAside(next, ++stalls_ % 2 ? 1 : -1, now);
        movedAt_ = now;
        char where[96];
        std::snprintf(where, sizeof where,
                      "stalled at (%.1f, %.1f) on the way to (%.1f, %.1f): sidestepping", at.x,
                      at.z, next.x, next.z);
        say(where);
    }
    if (now < nudgeUntil_) {
        steerTo(sidestep_, now);
        return false;
    }
    steerTo(next, now);

    // How fast the player really goes, for the looks ahead.
    if (lastSpeedSample_ < 0 || now - lastSpeedSample_ > 1.5) {
        lastSpeedSample_ = now;
        speedFrom_ = at;
    } else if (now - lastSpeedSample_ >= 1) {
        // A sample spans 1 to 1.5 s; an older one means that steering paused, and is begun again
        // above. Slow or stalled samples are left out, so a blocked player does not pass for a
        // slow one. With a pace of 3 and v = 4 the new pace is 2.4 + 0.736 = 3.136; the 0.92 leans
        // the estimate to the slow side.
        const float v = floorDistance(at, speedFrom_) / static_cast<float>(now - lastSpeedSample_);
        float& pace = hands_.running() ? runSpeed_ : walkSpeed_;
        if (v > 1.2f && now - movedAt_ < 0.5)
            pace = std::clamp(0.8f * pace + 0.2f * v * 0.92f, 1.2f, 8.0f);
        lastSpeedSample_ = now;
        speedFrom_ = at;
    }
    return false;
}

// Side 0 backs off by one unit; 1 or -1 goes 1.2 across and 0.5 back. Facing +z with side 1, the
// point is 1.2 towards -x and 0.5 towards -z from the player. goTo() steers there until
// nudgeUntil_ has passed.
void LevelPilot::stepAside(const Vec3& toward, int side, double now) {
    const Vec3 at = playerAt();
    Vec3 dir(toward.x - at.x, 0, toward.z - at.z);
    dir = glm::length(dir) > 1e-3f ? glm::normalize(dir) : Vec3(0, 0, 1);
    const Vec3 across(-dir.z * side, 0, dir.x * side);
    sidestep_ = side == 0 ? at - dir * 1.0f : at + across * 1.2f - dir * 0.5f;
    nudgeUntil_ = now + 0.7;
}

bool LevelPilot::steerTo(const Vec3& point, double now) {
    const Vec3 at = playerAt();
    Joystick* stick = hands_.stick();
    if (!stick) {
        std::string why;
        stick = JoystickFinger::active(engine_, why);
    }
    GameObject* player = stick ? ThumbSteering::playerOf(engine_, *stick) : nullptr;
    if (!stick || !player) {
        // With no stick or no player there is nothing to steer, so the thumb comes up and a later
        // tick tries again.
        hands_.liftThumb();
        return false;
    }
    const Vec2 deflection = trim_.apply(steering_.steer(engine_, *stick, *player, point));
    hands_.steer(deflection);
    // Closes the loop: the trim is told where the player stands and which way he was meant to go,
    // and its correction enters through apply() on the next call.
    trim_.observe(at, steering_.corner() - at, ThumbSteering::viewCamera(engine_),
                  ThumbSteering::viewYaw(engine_), now);
    // True during the first sixtieth of each second of game time, which holds the trace to about
    // one line a second.
    if (trace_ && std::getenv("VH_BOT_TRACE_WALK") && static_cast<long>(now * 60) % 60 == 0) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "at (%.1f, %.1f) to (%.1f, %.1f) stick (%.2f, %.2f) trim %.0f", at.x, at.z,
                      point.x, point.z, deflection.x, deflection.y, trim_.offsetDegrees());
        say(line);
    }
    return true;
}

// Carries one goal over many ticks: walk there, tap the button if it has one, wait out goal.after,
// go on to the next. arrived_ and tapped_ remember the step reached, and resetGoalState() sends it
// back to the walk.
void LevelPilot::runGoal(double now) {
    if (goal_ >= plan_.goals.size()) {
        hands_.liftThumb();
        return;
    }
    const Goal& goal = plan_.goals[goal_];
    if (goal.kind == Goal::Kind::Fight) {
        runFight(now, goal);
        return;
    }
    Vec3 target;
    if (!goalTarget(goal, target)) {
        stuck_ = "no " + goal.target + " in the level";
        return;
    }
    if (!arrived_) {
        if (!goTo(target, goal.within, now, running_)) return;
        arrived_ = true;
        arrivedAt_ = now;
    }
    hands_.liftThumb();
    if (!goal.button.empty() && !tapped_) {
        if (tapIfShown(goal.button)) {
            tapped_ = true;
            tappedAt_ = now;
            say("tapped " + goal.button);
        } else if (now - arrivedAt_ > kButtonPatience) {
            // Four arrivals without the button are each followed by another try; the fifth sets
            // stuck_.
            if (++attempts_ > kMaxAttempts) {
                stuck_ = goal.button + " never showed at " + goal.target;
                return;
            }
            say(goal.button + " did not show: again");
            arrived_ = false;  // walk in again, nearer
            stepAside(target, 0, now);
        }
        return;
    }
    // The wait runs from the tap if there is a button, otherwise from the arrival: tapped at 10
    // with after = 2, the goal is done at 12.
    const double since = goal.button.empty() ? arrivedAt_ : tappedAt_;
    if (now - since < goal.after) return;
    // A winning goal does not lead to nextGoal(); the bot waits for the win and, after more than
    // 15 s, does the goal over.
    if (goal.wins) {
        if (now - since > kWinPatience) {
            say("no win yet: again");
            resetGoalState();
            stepAside(target, 0, now);
        }
        return;
    }
    nextGoal();
}

void LevelPilot::runFight(double now, const Goal& goal) {
    float distance = 0;
    GameObject* enemy = nearestEnemy(goal, distance);
    if (!enemy) {
        say("the enemies are down");
        nextGoal();
        return;
    }
    const Vec3 at = enemy->transform().position();
    if (distance > goal.within) {
        goTo(at, goal.within, now, running_);
    } else {
        // Close: only turn to face it.
        Joystick* stick = hands_.stick();
        GameObject* player = stick ? ThumbSteering::playerOf(engine_, *stick) : nullptr;
        if (stick && player)
            hands_.steer(steering_.steer(engine_, *stick, *player, at) * 0.2f);
        else
            hands_.steer(Vec2(0));
    }
    // Depends on distance alone, so he may swing while still walking up if goal.within is below
    // 1.8. The first of Fight0 to Fight3 that takes a tap ends the search, and the half-second
    // pause follows even when none did.
    if (distance < kSwingWithin && now >= nextSwing_) {
        for (int i = 0; i < 4; ++i)
            if (tapIfShown("Uicanvas/PlayerHud/Fight" + std::to_string(i))) break;
        nextSwing_ = now + kSwingEvery;
    }
}

// Works in two stages, told apart by reachedHideoutAt_, which is negative until he arrives. What
// happens then depends on hideThere_: stand aside in the open, or press the button and hide.
void LevelPilot::runToHideout(double now) {
    if (hideout_ < 0 || hideout_ >= static_cast<int>(map_.hideouts().size())) {
        enter(Mode::Goal, "no hiding place");
        return;
    }
    const Hideout& h = map_.hideouts()[hideout_];
    if (reachedHideoutAt_ < 0) {
        if (!goTo(h.stand, 0.2f, now, true) && !map_.hideoutAt(playerAt())) return;
        reachedHideoutAt_ = now;
    }
    if (!hideThere_) {
        enter(Mode::Holding, "standing aside at " + h.name);
        return;
    }
    if (tapIfShown("Controls/HideButton")) {
        hidAt_ = now;
        // foresight() uses this moment for as long as it lies ahead.
        unseenAt_.push_back(now + kUnseenAfter);
        ++hides_;
        say("hiding in " + h.name);
        enter(Mode::Hidden, "hidden");
        return;
    }
    if (!h.volume || !h.volume->activeInHierarchy()) {
        // The room's contents are off though the player stands in it: no hiding here.
        say(h.name + " is switched off: another hiding place");
        // shut_ keeps chooseHideout() from picking this place again, and moving the decision time
        // to now makes the next tick look again without waiting out the quarter second.
        shut_.push_back(hideout_);
        hideout_ = -1;
        nextDecision_ = now;
        mode_ = Mode::Holding;
        return;
    }
    // In the volume's edge but not yet in: a step towards its middle.
    if (now - reachedHideoutAt_ > 1.5) {
        // After 1.5 s without success the arrival is forgotten, and the walk to the standing point
        // begins again on a fresh route.
        reachedHideoutAt_ = -1;
        route_.clear();
    } else {
        goTo(h.box.center, 0.05f, now, false);
    }
}

void LevelPilot::tick() {
    const double now = engine_.time().gameTime;
    if (!watch_.player().present) return;
    if (hands_.tapping()) return;  // the finger is on a button: let it come up first
    if (now >= nextDecision_) {
        // Deciding comes before acting, so a mode chosen here is carried out in the same tick.
        decide(now);
        nextDecision_ = now + kDecideEvery;
    }
    // The first goal's clock starts at the first tick that gets this far, not at construction;
    // later goals get theirs in nextGoal().
    if (goalSince_ < 0) goalSince_ = now;
    if (goal_ < plan_.goals.size() && now - goalSince_ > kGoalLimit)
        stuck_ = plan_.goals[goal_].target + " not done in " +
                 std::to_string(static_cast<int>(kGoalLimit)) + " s";
    switch (mode_) {
        case Mode::Goal:
            runGoal(now);
            break;
        case Mode::ToHideout:
            runToHideout(now);
            break;
        case Mode::Fleeing:
            if (goTo(fleeTo_, 0.5f, now, true)) nextDecision_ = now;  // there: look again at once
            break;
        case Mode::Hidden:
        case Mode::Holding:
            hands_.liftThumb();
            hands_.run(false);
            break;
    }
}

}  // namespace vh::app::bot
