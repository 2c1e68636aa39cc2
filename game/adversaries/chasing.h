#pragma once
// The route walker that turns into a pursuer: it walks the children of its route
// in order, halting 3 s at each, and goes after the player while the player's
// hiding component says they can be seen within reach (noise widens the reach).
// It drives the house guardian and, handing over to the kit's enemy AI on the
// same object, kit enemies that leave their route to pursue.
#include "engine/core/Ref.h"
#include "game/adversaries/Guardian.h"
#include "game/common/RunState.h"

namespace vh {
class Collider;
class NavMeshAgent;
}  // namespace vh

class LevelDirector;
class dogsactive;
class hide;

class chasing : public Guardian {
    VH_COMPONENT(chasing)

public:
    enum class mode { none = 0, chase = 1, waypoint = 2, runfromplayer = 3 };
    enum class other_script { none = 0, RPG = 1, normal = 2 };

    float detectRange = 15;                      // radius in which the player is noticed (units)
    vh::Ref<vh::GameObject> destination_target;  // the pursuit target; the player once noticed
    vh::Ref<vh::GameObject> mainmodal;           // the animated character model
    vh::Ref<vh::GameObject> waypoint;            // the route: its children are the waypoints
    mode modee = mode::none;
    other_script script = other_script::none;  // which pursuit rule applies
    bool use_mechanim = false;  // animate through an animation controller, else a clip player
    int waypointNum = 0;        // waypoint being walked to; -1 just before wrapping
    int lastwaypoint = 1;       // index of the route's last waypoint
    vh::Ref<vh::GameObject> currentTarget;  // where the navigation agent is sent

    // Where every chaser resumes its route after a hand-over; survives scene loads.
    static inline int& lastpoint = runState.lastpoint;

    vh::Ref<LevelDirector> lm;
    vh::Ref<dogsactive> da;  // the dog-level selector, when the scene has one
    vh::Ref<vh::NavMeshAgent> nv;

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(vh::Collider& other) override;

    void startMovingOnWayPoint();
    void FindClosestEnemy();
    void again_to_waypoint_normal();
    void detect_rpg();
    void again_to_waypoint_rpg();
    void changeTarget();
    void attack() override;
    void walkRoute(vh::GameObject& route) override { waypoint = &route; }
    bool pursuing() const override { return modee == mode::chase; }
    void startchasingplayer();
    void targetswitch_to_player();
    void waypoint_to_chase_norma();
    void stopMoving();

private:
    hide& playerHide() const;
    void applyTargetRule();
    void followKitAI();
    void animate();
    // The route's child at `index`; a resume index past the end wraps to the start.
    vh::GameObject* routeChild(int& index) const;
};
