/*
 * Start rebuilds the waypoint list from the direct children, replacing whatever the described
 * field held, so child order decides route order.
 */
#include "game/adversaries/DrawingWaypoint.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"

VH_REGISTER_COMPONENT(DrawingWaypoint) {}

void DrawingWaypoint::describe(vh::Fields& f) {
    f.field("drawWaypoints", drawWaypoints);
    f.field("disableMeshOnRunTime", disableMeshOnRunTime);
    f.field("wayPoints", wayPoints);
}

void DrawingWaypoint::Start() {
    wayPoints.clear();
    for (vh::Transform* child : transform().children()) {
        vh::GameObject& point = child->gameObject();
        wayPoints.emplace_back(&point);
        if (!disableMeshOnRunTime) continue;
        // Only renderers on the waypoint object itself are switched off; the object stays active
        // and its position remains usable.
        for (vh::MeshRenderer* mesh : point.GetComponents<vh::MeshRenderer>())
            mesh->setEnabled(false);
    }
}
