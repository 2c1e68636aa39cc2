#pragma once
// A plain waypoint follower without a navigation agent: it slides its object
// straight from waypoint to waypoint of its route, a fixed step every frame,
// and stops at the end of the route unless it loops.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Collider;
}

class MyWayPointManager : public vh::Component {
    VH_COMPONENT(MyWayPointManager)

public:
    static constexpr float kLeastSpeed = 10;  // slower scene values are raised to this

    vh::Ref<vh::GameObject> waypoint;  // the route: its children are the waypoints
    float speed = 0;                   // hundredths of a unit per frame
    bool followOnStart = false;
    bool walkLoop = false;  // from the last waypoint back to the first
    bool isMovingOnPoint = false;
    int waypointNum = 0;   // waypoint being walked to
    int lastwaypoint = 1;  // index of the route's last waypoint
    vh::Ref<vh::GameObject> currentTarget;

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(vh::Collider& other) override;

    void startMovingOnWayPoint();
    void stopMoving();
    void changeTarget();
};
