#pragma once
// A route container: its children, in child order, are the waypoints of a route.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DrawingWaypoint : public vh::Component {
    VH_COMPONENT(DrawingWaypoint)

public:
    bool drawWaypoints = true;                       // authoring display of the route
    bool disableMeshOnRunTime = false;               // hide the waypoints' meshes while playing
    std::vector<vh::Ref<vh::GameObject>> wayPoints;  // the children, rebuilt at first run

    void describe(vh::Fields& f) override;
    void Start() override;
};
